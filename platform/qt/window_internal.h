#pragma once
// The layer's windows behind their handles: the window record (what a window handle points
// to), the widget it owns, and the creation and destruction of windows. The record keeps the
// Win32 state the widget has no place for (style, id, z-order of children, the messages being
// handled, the window menu, icons).

#include "platform/wintypes.h"

#include <QKeyEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CWnd;
class QFont;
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
// The widget of a live window; null otherwise.
QWidget* WidgetOf(HWND hwnd);
// The window of a layer widget; null for any other widget.
HWND WindowOfWidget(const QObject* widget);

// The widgets behind layer windows. Each knows its window and offers the toolkit's own handling
// of an event (the window's default processing of the message translated from it).
class LayerWidget {
public:
    virtual ~LayerWidget() = default;
    virtual bool ToolkitHandling(QEvent* event) = 0;
    HWND hwnd = nullptr;
};

template <class Base>
class LayerWidgetOf : public Base, public LayerWidget {
public:
    using Base::Base;

    // Key events go straight to the key handlers: the toolkit's focus chain (Tab) is the
    // dialog manager's business, never the widget's.
    bool ToolkitHandling(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            Base::keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::KeyRelease:
            Base::keyReleaseEvent(static_cast<QKeyEvent*>(event));
            return true;
        default:
            return Base::event(event);
        }
    }
};

using PlainWidget = LayerWidgetOf<QWidget>;

inline LayerWidget* AsLayerWidget(QObject* object) { return dynamic_cast<LayerWidget*>(object); }

struct WindowCreation {
    WindowKind kind = WindowKind::Plain;
    DWORD style = 0;
    DWORD exStyle = 0;
    // A child's rectangle in its parent's client pixels; a top-level window's client area,
    // placed on the screen.
    QRect rect;
    HWND parent = nullptr;
    HWND owner = nullptr;
    int id = 0;
    std::string textUtf8;
    unsigned iconId = 0;             // an SS_ICON static's icon resource
    const QFont* font = nullptr;     // null: the application's default font
    CWnd* wnd = nullptr;
    std::unique_ptr<CWnd> ownedWnd;  // when the layer makes the object itself
    bool showWhenVisible = true;     // dialogs are shown by the dialog manager after WM_INITDIALOG
};

// The predefined window classes by name ("EDIT", "BUTTON", "STATIC", any case); a plain
// window for any other name.
WindowKind KindOfClassName(const std::string& name);

// Null when the toolkit is not running or WM_CREATE refuses the window.
HWND CreateLayerWindow(WindowCreation creation);

// The widgets of the control windows, each made in its control's file.
QWidget* CreateButtonWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
QWidget* CreateStaticWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
QWidget* CreateEditWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
// The roles the accessibility bridge cannot tell from the widgets alone (accessibility.cpp): a
// dialog's widget is a plain one to it. The toolkit's start installs them.
void InstallAccessibleRoles();

// A top-level window on the desktop (window_frame.cpp): the frame its style asks the window
// manager for, its size rule, and the icons it offers.
void SetUpTopLevelWidget(QWidget& widget, WindowRecord& record, const WindowCreation& creation);
// A window owned by another (a modal box): a dialog of its owner's, kept out of the taskbar
// and the pager. Before the window is first shown.
void MarkAsOwnedWindow(QWidget& widget);
// The frame the window manager draws around a top-level window (none on a desktop without one).
QMargins FrameMargins(QWidget& widget);
LRESULT SetWindowIcon(HWND hwnd, WPARAM which, HICON icon);
// A window without a sizing border, resized in its normal state, takes its own size back.
void HoldFixedSize(HWND hwnd);

// A window may be destroyed from inside the handling of one of its own widget's events (a
// button's click ends the dialog); its widget is then hidden at once and deleted once no event
// of it (or of a widget inside it) is being handled. The scope marks `widget` as handling one.
class WidgetDispatchScope {
public:
    explicit WidgetDispatchScope(QWidget* widget);
    ~WidgetDispatchScope();
    WidgetDispatchScope(const WidgetDispatchScope&) = delete;
    WidgetDispatchScope& operator=(const WidgetDispatchScope&) = delete;
};

void ReapDestroyedWidgets();
