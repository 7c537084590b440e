#pragma once
// Drives the real puzzle dialog the way a user does: real key and mouse events to the window
// that has the focus, clicks on the real buttons, pixels grabbed from the real window.

#include "platform/framework.h"
#include "platform/qt/window_widgets.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class CPuzzleDlg;
class QWidget;

// The toolkit widget behind a window (WidgetOf(HWND) is the layer's own).
inline QWidget* WidgetOf(const CWnd& wnd)
{
    return WidgetOf(wnd.m_hWnd);
}

// Puts the process-lifetime state back to what a fresh process has: empty snapshot, zero board,
// cells with their initial text colour. Each test runs the dialog anew on the same globals.
void ResetProgramState();

// The program runs its main window once per process: destroying it posts the quit that ends
// the application, to the layer and to the toolkit. Tests run it many times in one process, so
// after each run they take that quit back, as a new process would start without one.
void ForgetApplicationQuit();

// Runs a CPuzzleDlg modally as the application's main window and calls `body` from inside the
// modal run. When `body` returns with the dialog still running, the run is ended with Cancel.
// A watchdog ends a run that hangs (and fails the test). Returns DoModal's result.
INT_PTR RunPuzzleDialog(const std::function<void(CPuzzleDlg&)>& body);

// Waits until the window is the toolkit's active window (it takes clicks and keys then).
bool WaitUntilActive(HWND hwnd);

// Calls `action` from the event loop as soon as it runs again: before starting something that
// runs a nested loop (a message box, a menu, the About box), so that `action` runs inside it.
void WhenLoopRuns(std::function<void()> action);

// Key events as the window system delivers them: to the widget of the focused window.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKeyWithText(Qt::Key key, const QString& text,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A held-down key: the first press, `repeats` auto-repeated presses, then the release.
void HoldKey(Qt::Key key, int repeats);

void ClickWindow(HWND hwnd);
void ClickButton(CWnd& dialog, int id);
// Clicks the cell, then types the text character by character.
void TypeIntoCell(int index, const char* text);

CString CellText(int index);
HWND CellHandle(int row, int col);
// Enters a puzzle given as 81 characters, row by row; '.' leaves a cell as it is.
void EnterPuzzle(const char* puzzle);
// The 81 cell texts, row by row, one character each; an empty cell reads ' '.
std::string GridText();

QImage GrabWindow(HWND hwnd);

// What a modal box (a message box, the About box) showed, read from its widgets.
struct ModalBoxView {
    bool found = false;
    QString caption;
    QStringList texts;   // the visible labels' texts
    QStringList buttons; // the visible buttons' texts
};
// The modal box open now, if any; the puzzle dialog itself does not count.
QWidget* OpenModalBox(HWND besides);
ModalBoxView ViewOf(QWidget* box);
// Clicks the box's button with that text.
void ClickBoxButton(QWidget* box, const QString& text);
