#pragma once
// A top-level window on the desktop (window_frame.cpp): the frame its style asks the window
// manager for, its size rule, and the icons it offers.

#include "platform/wintypes.h"

#include <QMargins>

class QWidget;
struct WindowCreation;
struct WindowRecord;

// Before the window is first shown.
void SetUpTopLevelWidget(QWidget& widget, WindowRecord& record, const WindowCreation& creation);
// A window owned by another (a modal box): a dialog of its owner's, kept out of the taskbar
// and the pager. Before the window is first shown.
void MarkAsOwnedWindow(QWidget& widget);
// The frame the window manager draws around a top-level window (none on a desktop without one).
QMargins FrameMargins(QWidget& widget);
LRESULT SetWindowIcon(HWND hwnd, WPARAM which, HICON icon);
// True once for a toolkit box (the message box) whose modal run ended because it was taken
// down to be shown anew (on Wayland, where a client cannot bring back a minimised window): the
// caller runs it again.
bool TakeShownAgain(QWidget& box);
// Whether the toolkit runs as a Wayland client (the compositor, not the window, decides where
// windows go, and a popup needs the serial of the press that asked for it).
bool OnWayland();
// A window without a sizing border, resized in its normal state, takes its own size back.
void HoldFixedSize(HWND hwnd);
// On Wayland, where the toolkit's frame keeps the presses on the title to itself, a double
// click there reaches the window as the platform's WM_NCLBUTTONDBLCLK with HTCAPTION
// (wayland_title_clicks.cpp). Started once, with the first window shown; nothing elsewhere.
void WatchTitleDoubleClicks();
