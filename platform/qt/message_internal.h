#pragma once
// Messages inside the layer: sending a message translated from a toolkit event, the default
// processing of each kind of window, notifications to a control's parent, the texts that cross
// in message parameters, and the message loops.

#include "platform/wintypes.h"

#include <QString>

#include <functional>

class QEvent;
class QEventLoop;

// SendMessage for a message translated from `event`: its default processing is the toolkit's
// own handling of the event.
LRESULT SendTranslatedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);

// The default processing of each kind of window, in the file of its kind. Each falls back on
// PlainDefaultProc, every window's.
LRESULT PlainDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT DialogDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT EditDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT ButtonDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT StaticDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);

// The WM_COMMAND notification a control sends to its parent.
void NotifyParent(HWND control, WORD code);

// Posted messages travel to one receiver, which goes before the toolkit does.
void DeletePostedMessageReceiver();

// WM_SETTEXT's lParam as toolkit text.
QString TextFromParam(LPARAM text);
// Copies `text` into WM_GETTEXT's buffer (wParam characters, the terminator included);
// returns the number of bytes copied without the terminator.
LRESULT CopyTextToParam(const QString& text, WPARAM size, LPARAM buffer);
// WM_GETTEXTLENGTH: the length in code page 936 bytes.
LRESULT TextLengthOf(const QString& text);

// The application's message loop (CWinApp::Run), until a quit is posted.
void RunApplicationLoop();
// A nested loop (a modal run) while `running` holds and no quit is posted. The outermost one
// takes the quit for itself: the application's message processing is over.
void RunNestedLoop(QEventLoop& loop, const std::function<bool()>& running);
bool QuitPending();
int QuitExitCode();
void ClearQuit();
