/*
 * Creates and destroys the layer's windows, each a heap record whose address serves as the handle,
 * tied to a toolkit widget and often to a CWnd. Creation registers the record first, then builds
 * the widget, sends WM_CREATE and only then shows the window, so a handler can refuse it unseen.
 * Destruction runs the other way: owned windows, WM_DESTROY, children, WM_NCDESTROY, then the
 * record is unregistered and the widget and object are let go. Handlers run in the middle of both
 * paths and may destroy windows themselves, so handles are checked again after such calls.
 */
#include "platform/window_lifetime_p.h"

#include "platform/controls_p.h"
#include "platform/dialog_state_p.h"
#include "platform/edit_state_p.h"
#include "platform/event_translation_p.h"
#include "platform/focus_p.h"
#include "platform/layer_widget_p.h"
#include "platform/menu_record_p.h"
#include "platform/message_loop_p.h"
#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/toolkit_shutdown_p.h"
#include "platform/widget_disposal_p.h"
#include "platform/win_app.h"
#include "platform/window.h"
#include "platform/window_api.h"

#include <QApplication>

#include <algorithm>

namespace {

// A caption, border and buttons as the window's style asks; no resizing border without
// WS_THICKFRAME (fixed size), yet minimise and maximise when their boxes are there.
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned)
{
    Qt::WindowFlags flags = (owned && !(exStyle & WS_EX_APPWINDOW)) ? Qt::Dialog : Qt::Window;
    // Turns off the toolkit's default decorations, so that only the hints added below appear.
    flags |= Qt::CustomizeWindowHint;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be present. A style with
    // WS_BORDER alone takes the frameless branch, where the menu and box styles have no effect.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

QWidget* MakeWidget(HWND hwnd, const WindowCreation& creation, QWidget* parentWidget)
{
    switch (creation.kind) {
    case WindowKind::Button:
        return CreateButtonWidget(hwnd, creation, parentWidget);
    case WindowKind::Static:
        return CreateStaticWidget(hwnd, creation, parentWidget);
    case WindowKind::Edit:
        return CreateEditWidget(hwnd, creation, parentWidget);
    case WindowKind::Plain:
    case WindowKind::Dialog:
        break;
    }
    // Plain windows and dialogs share this widget. Only a child can take the toolkit's focus, and
    // only a top-level window shows its text as a title.
    auto* widget = new PlainWidget(parentWidget);
    widget->hwnd = hwnd;
    widget->setFocusPolicy(creation.parent ? Qt::StrongFocus : Qt::NoFocus);
    if (!creation.parent)
        widget->setWindowTitle(QString::fromStdString(creation.textUtf8));
    return widget;
}

// Compares handles through the main object's m_hWnd, so it has to be asked before destruction
// clears that member.
bool IsMainWindow(HWND hwnd)
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd == hwnd;
}

} // namespace

// Case does not matter: "edit" and "EDIT" both give Edit. Any unknown name, the empty one
// included, becomes a plain window.
WindowKind KindOfClassName(const std::string& name)
{
    const QString className = QString::fromStdString(name);
    if (className.compare("EDIT", Qt::CaseInsensitive) == 0)
        return WindowKind::Edit;
    if (className.compare("BUTTON", Qt::CaseInsensitive) == 0)
        return WindowKind::Button;
    if (className.compare("STATIC", Qt::CaseInsensitive) == 0)
        return WindowKind::Static;
    return WindowKind::Plain;
}

QWidget* WidgetOf(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record ? record->widget.data() : nullptr;
}

HWND CreateLayerWindow(WindowCreation creation)
{
    // Widgets cannot exist without a QApplication, so creation fails here before anything is
    // allocated.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    EnsureToolkitShutdownHook();
    WindowRecord* parent = LiveRecord(creation.parent);
    // A null parent means a top-level window; a parent that was given but is no longer live is an
    // error.
    if (creation.parent && !parent)
        return nullptr;

    auto* record = new WindowRecord;
    HWND hwnd = HandleOf(record);
    record->kind = creation.kind;
    record->style = creation.style;
    record->exStyle = creation.exStyle;
    record->id = creation.id;
    record->textUtf8 = creation.textUtf8;
    record->parent = creation.parent;
    record->owner = parent ? nullptr : TopLevelOf(creation.owner);
    record->enabled = !(creation.style & WS_DISABLED);
    // The raw pointer is read before the next line moves ownership into the record. With ownedWnd
    // set, the object lives until the window is destroyed.
    record->wnd = creation.wnd ? creation.wnd : creation.ownedWnd.get();
    record->ownedWnd = std::move(creation.ownedWnd);
    if (creation.kind == WindowKind::Edit)
        record->edit = std::make_unique<EditState>();
    if (creation.kind == WindowKind::Dialog && !record->dialog)
        record->dialog = std::make_unique<DialogState>();
    // From here LiveRecord accepts the handle. This must precede the widget and the messages,
    // which look the window up by it.
    RegisterRecord(record);
    if (record->wnd)
        record->wnd->m_hWnd = hwnd;

    // An owned window also gets its owner's widget as toolkit parent; the window flags set further
    // down make it a window of its own.
    QWidget* parentWidget = parent ? parent->widget.data() : WidgetOf(record->owner);
    QWidget* widget = MakeWidget(hwnd, creation, parentWidget);
    record->widget = widget;
    InstallEventTranslation(widget);
    if (parent) {
        widget->setGeometry(creation.rect);
        // Later siblings go below earlier ones: the first control is on top of the z-order.
        widget->lower();
        widget->setEnabled(record->enabled);
        parent->children.push_back(hwnd);
    } else {
        widget->setWindowFlags(TopLevelFlags(creation.style, creation.exStyle, record->owner != nullptr));
        if (record->owner)
            widget->setWindowModality(Qt::NonModal);
        widget->move(creation.rect.topLeft());
        if (creation.style & WS_THICKFRAME) {
            widget->resize(creation.rect.size());
        } else {
            // A valid fixedClientSize is what tells ShowWindow to restore the size limits after
            // maximising.
            record->fixedClientSize = creation.rect.size();
            widget->setFixedSize(creation.rect.size());
        }
        if (creation.style & WS_SYSMENU)
            record->systemMenu = MakeWindowMenu(hwnd, creation.style);
    }

    // A handler that answers -1 refuses the window, which is then destroyed in full, along with an
    // object the record owns.
    if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyLayerWindow(hwnd);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed the window itself, in which case widget and record
    // must not be touched.
    if (!LiveRecord(hwnd))
        return nullptr;
    // A top-level window with WS_VISIBLE but without showWhenVisible stays hidden until it is
    // shown explicitly.
    if (parent) {
        widget->setVisible(creation.style & WS_VISIBLE);
    } else if ((creation.style & WS_VISIBLE) && creation.showWhenVisible) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

BOOL DestroyLayerWindow(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    // Stops re-entry: a WM_DESTROY handler that calls DestroyWindow on its own window gets FALSE.
    if (!record || record->destroying)
        return FALSE;
    record->destroying = true;

    // Owned windows go first, as the platform destroys them with their owner.
    for (HWND other : AllWindows()) {
        // Looked up again for each handle, since destroying one owned window can take others with
        // it.
        WindowRecord* otherRecord = LiveRecord(other);
        if (otherRecord && otherRecord->owner == hwnd)
            DestroyLayerWindow(other);
    }
    // Asked now because the object's m_hWnd is cleared during the destruction.
    const bool mainWindow = IsMainWindow(hwnd);
    // WM_DESTROY arrives while the children still exist, WM_NCDESTROY after they have been
    // destroyed.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Works on a copy, because each child erases itself from record->children as it goes.
    for (HWND child : std::vector<HWND>(record->children))
        DestroyLayerWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    ForgetFocusInside(hwnd);
    if (record->dialog)
        AbandonModalRun(*record->dialog);

    if (WindowRecord* parent = LiveRecord(record->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    // The handle is dead to lookups from here on, but the record's memory is still needed until it
    // is deleted below.
    UnregisterRecord(record);

    QWidget* widget = record->widget.data();
    if (widget) {
        RemoveEventTranslation(widget);
        // The widget may outlive the record, so it must not keep the handle.
        if (LayerWidget* layerWidget = AsLayerWidget(widget))
            layerWidget->hwnd = nullptr;
        // A child whose parent goes too is deleted with the parent's widget.
        WindowRecord* parent = reinterpret_cast<WindowRecord*>(record->parent);
        // The parent's record is read only once LiveRecord has confirmed it. A child destroyed
        // alone under a living parent is disposed of here; one destroyed in its parent's loop is
        // left to the parent's widget.
        bool parentGoesToo = record->parent && (!LiveRecord(record->parent) || parent->destroying);
        if (!parentGoesToo)
            DisposeWidget(widget);
    }

    CWnd* wnd = record->wnd;
    // Ownership leaves the record first, otherwise deleting the record would delete the object
    // that is still used below.
    std::unique_ptr<CWnd> owned = std::move(record->ownedWnd);
    delete record;
    // The handle is cleared before the object is released, so ~CWnd finds no window to destroy a
    // second time.
    if (wnd && wnd->m_hWnd == hwnd) {
        wnd->m_hWnd = nullptr;
        if (mainWindow)
            AfxGetApp()->m_pMainWnd = nullptr;
        // Only an object the record does not own is told that its window is gone; an owned one is
        // simply deleted after this.
        if (wnd != owned.get())
            wnd->PostNcDestroy();
    }
    owned.reset();
    // The framework ends the application's message processing when its main window goes.
    if (mainWindow)
        PostQuitMessage(0);
    return TRUE;
}
