#pragma once
// The layer's windows behind their handles: the window record (what a window handle points
// to) and the widget it owns. The record keeps the Win32 state the widget has no place for
// (style, id, z-order of children, the messages being handled, the window menu, icons).

#include "platform/qt/window_widgets.h"
#include "platform/wintypes.h"

#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CWnd;
class QEvent;
struct DialogState;
struct MenuRecord;

enum class WindowKind { Plain, Dialog, Button, Static, Edit };

// One message being handled by a window; `event` is the toolkit event it was translated from
// (its default processing is then the toolkit's own handling of that event), or null.
struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    QEvent* event;
};

struct WindowRecord {
    WindowRecord();
    ~WindowRecord();

    WindowKind kind = WindowKind::Plain;
    CWnd* wnd = nullptr;              // the object that takes the messages
    std::unique_ptr<CWnd> ownedWnd;   // the layer's own object for a control from a template
    QPointer<QWidget> widget;
    HWND parent = nullptr;            // child windows
    HWND owner = nullptr;             // top-level windows
    std::vector<HWND> children;       // z-order = tab order: first created first
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    std::string textUtf8;             // the text of a plain child window (others keep it in the widget)
    bool enabled = true;
    bool destroying = false;
    std::vector<CurrentMessage> messages;
    std::unique_ptr<MenuRecord> systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    QSize fixedClientSize;            // top-level windows without WS_THICKFRAME
    bool sizeRulePending = false;     // restored, the one size told once the window has it back
    bool frameAsked = false;          // placed by its frame, asked for before it was shown
    QMargins assumedFrame;            // that frame
    std::unique_ptr<DialogState> dialog;
};

// The record behind a live handle; null for a null, destroyed or foreign handle.
WindowRecord* LiveRecord(HWND hwnd);
inline HWND HandleOf(WindowRecord* record) { return reinterpret_cast<HWND>(record); }
// Every live window, in creation order.
std::vector<HWND> AllWindows();
// A child window's parent; null for a top-level window (whatever its owner).
HWND ParentOf(HWND hwnd);
// The top-level window a window belongs to (itself for a top-level window).
HWND TopLevelOf(HWND hwnd);
