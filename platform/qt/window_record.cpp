// The window record and its lifetime: handles are checked against the live records; a window
// is created with its widget and WM_CREATE, and destroyed as the platform destroys it (owned
// windows first, WM_DESTROY, the children, WM_NCDESTROY), its widget deleted once no event of
// it is being handled.

#include "platform/messages.h"
#include "platform/qt/dialog_internal.h"
#include "platform/qt/input_internal.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/live_records.h"
#include "platform/qt/menu_internal.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/widget_dispatch.h"
#include "platform/qt/window_creation.h"
#include "platform/qt/window_frame.h"
#include "platform/styles.h"
#include "platform/win_app.h"
#include "platform/window.h"
#include "platform/window_api.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace {

// Insertion order matters to AllWindows (owned windows are destroyed in creation order).
std::vector<WindowRecord*>& Records()
{
    static std::vector<WindowRecord*> records;
    return records;
}

// Holds the same records as Records(), for looking up by handle. RegisterRecord and
// UnregisterRecord change both together, so the two must not be altered separately.
LiveRecords<WindowRecord>& LiveSet()
{
    static LiveRecords<WindowRecord> live;
    return live;
}

void RegisterRecord(WindowRecord* record)
{
    Records().push_back(record);
    LiveSet().Add(record);
}

void UnregisterRecord(WindowRecord* record)
{
    auto& records = Records();
    records.erase(std::remove(records.begin(), records.end(), record), records.end());
    LiveSet().Remove(record);
}

// A stack of the widgets whose events are being handled, innermost last; WidgetDispatchScope
// pushes and pops it. An entry turns null if its widget is deleted meanwhile.
std::vector<QPointer<QWidget>>& Dispatching()
{
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}

// Widgets whose windows are already destroyed, but which could not be deleted yet because an event
// was still being handled in them.
std::vector<QPointer<QWidget>>& Graveyard()
{
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}

// Across window boundaries too: an owned dialog's widget is a child of its owner's.
bool Contains(const QWidget* outer, const QWidget* inner)
{
    // A widget counts as containing itself.
    for (const QWidget* w = inner; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

// Deleting a widget deletes its child widgets too, so one busy descendant is enough to keep the
// whole tree.
bool InUse(const QWidget* widget)
{
    for (const QPointer<QWidget>& busy : Dispatching())
        if (busy && Contains(widget, busy))
            return true;
    return false;
}

void DisposeWidget(QWidget* widget)
{
    // Hidden at once, so the window vanishes from the screen even when the deletion has to wait.
    widget->hide();
    if (!InUse(widget)) {
        delete widget;
        return;
    }
    Graveyard().emplace_back(widget);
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
    auto* widget = new PlainWidget(parentWidget);
    widget->hwnd = hwnd;
    widget->setFocusPolicy(creation.parent ? Qt::StrongFocus : Qt::NoFocus);
    if (!creation.parent)
        widget->setWindowTitle(QString::fromStdString(creation.textUtf8));
    return widget;
}

bool IsMainWindow(HWND hwnd)
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd == hwnd;
}

} // namespace

WindowRecord::WindowRecord() = default;
WindowRecord::~WindowRecord() = default;

WindowRecord* LiveRecord(HWND hwnd)
{
    return LiveSet().Find(hwnd);
}

// The list is a copy, so a caller may destroy windows while walking it, but must then check each
// handle again.
std::vector<HWND> AllWindows()
{
    std::vector<HWND> handles;
    for (WindowRecord* record : Records())
        handles.push_back(HandleOf(record));
    return handles;
}

HWND ParentOf(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && LiveRecord(record->parent) ? record->parent : nullptr;
}

HWND TopLevelOf(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    while (record && record->parent) {
        WindowRecord* parent = LiveRecord(record->parent);
        if (!parent)
            break;
        record = parent;
    }
    return record ? HandleOf(record) : nullptr;
}

QWidget* WidgetOf(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record ? record->widget.data() : nullptr;
}

// The handle in the widget is cleared when its window is destroyed, so a widget waiting for
// deletion no longer leads to a window.
HWND WindowOfWidget(const QObject* widget)
{
    auto* layerWidget = dynamic_cast<const LayerWidget*>(widget);
    return layerWidget && LiveRecord(layerWidget->hwnd) ? layerWidget->hwnd : nullptr;
}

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

// Returns null without an application object, for a parent handle that is not live, or when the
// window does not survive WM_CREATE.
HWND CreateLayerWindow(WindowCreation creation)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    WindowRecord* parent = LiveRecord(creation.parent);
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
    // An owner given as a child window is replaced by its top-level window; a child window gets no
    // owner.
    record->owner = parent ? nullptr : TopLevelOf(creation.owner);
    record->enabled = !(creation.style & WS_DISABLED);
    // Must come before the move on the next line, which empties creation.ownedWnd.
    record->wnd = creation.wnd ? creation.wnd : creation.ownedWnd.get();
    record->ownedWnd = std::move(creation.ownedWnd);
    if (creation.kind == WindowKind::Dialog)
        record->dialog = std::make_unique<DialogState>();
    // Registered before the widget is made and WM_CREATE is sent, because the calls below find the
    // record through its handle.
    RegisterRecord(record);
    if (record->wnd)
        record->wnd->m_hWnd = hwnd;

    // An owned window's widget becomes a child of its owner's widget, which is why Contains can
    // cross from one window to another.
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
        SetUpTopLevelWidget(*widget, *record, creation);
        if (creation.style & WS_SYSMENU)
            record->systemMenu = MakeWindowMenu(hwnd);
    }

    // A handler refuses the window by answering -1; the window then goes through the full
    // destruction, including WM_DESTROY and WM_NCDESTROY.
    if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The handler may have destroyed the window itself and answered something else. The record is
    // then gone and the widget may be too, so neither may be touched.
    if (!LiveRecord(hwnd))
        return nullptr;
    if (parent) {
        widget->setVisible(creation.style & WS_VISIBLE);
    } else if ((creation.style & WS_VISIBLE) && creation.showWhenVisible) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

BOOL IsWindow(HWND hwnd)
{
    return LiveRecord(hwnd) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record || record->destroying)
        return FALSE;
    // Stops re-entry: a WM_DESTROY handler that calls DestroyWindow on the same window gets FALSE.
    // Children also read this flag to see that their parent is going.
    record->destroying = true;

    // Owned windows go first, as the platform destroys them with their owner.
    for (HWND other : AllWindows()) {
        // Destroying one window may take later ones in the list with it, so each handle is looked
        // up afresh.
        WindowRecord* otherRecord = LiveRecord(other);
        if (otherRecord && otherRecord->owner == hwnd)
            DestroyWindow(other);
    }
    // Asked now because the answer depends on m_hWnd, which is cleared further down.
    const bool mainWindow = IsMainWindow(hwnd);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Walks a copy, since each child removes itself from record->children as it goes.
    for (HWND child : std::vector<HWND>(record->children))
        DestroyWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    ForgetFocusInside(hwnd);
    if (WindowRecord* parent = LiveRecord(record->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    // From here LiveRecord answers null for this handle, although the record's memory stays until
    // the delete below.
    UnregisterRecord(record);

    QWidget* widget = record->widget.data();
    if (widget) {
        RemoveEventTranslation(widget);
        if (LayerWidget* layerWidget = AsLayerWidget(widget))
            layerWidget->hwnd = nullptr;
        // A child whose parent goes too is deleted with the parent's widget.
        WindowRecord* parent = reinterpret_cast<WindowRecord*>(record->parent);
        // The parent is read only if it is still live. When a dialog with two controls is
        // destroyed, both controls find it marked as destroying and leave their widgets alone; the
        // dialog's own DisposeWidget then removes all three, or keeps all three if one is busy.
        bool parentGoesToo = record->parent && (!LiveRecord(record->parent) || parent->destroying);
        if (!parentGoesToo)
            DisposeWidget(widget);
    }

    // Both are taken out before the record is deleted, because the object is still needed
    // afterwards and ownedWnd would otherwise be destroyed with the record.
    CWnd* wnd = record->wnd;
    std::unique_ptr<CWnd> owned = std::move(record->ownedWnd);
    // A dialog's state ends its modal run as it goes.
    delete record;
    // The object is detached only if it still refers to this window.
    if (wnd && wnd->m_hWnd == hwnd) {
        wnd->m_hWnd = nullptr;
        if (mainWindow)
            AfxGetApp()->m_pMainWnd = nullptr;
    }
    // Comes after the last use of wnd, which may point to this very object.
    owned.reset();
    // The framework ends the application's message processing when its main window goes.
    if (mainWindow)
        PostQuitMessage(0);
    return TRUE;
}

// A child's parent, or a top-level window's owner, as the platform answers.
HWND GetParent(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return nullptr;
    return LiveRecord(record->parent) ? record->parent : (LiveRecord(record->owner) ? record->owner : nullptr);
}

HWND GetDlgItem(HWND dialog, int id)
{
    WindowRecord* record = LiveRecord(dialog);
    if (!record)
        return nullptr;
    // The lookup needs no null check: a child is taken out of this list before its record is
    // unregistered.
    for (HWND child : record->children)
        if (LiveRecord(child)->id == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && record->parent ? record->id : 0;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && record->enabled;
}

// A disabled control is greyed; a disabled top-level window only stops taking input (a modal
// dialog's owner keeps its look), the toolkit's window modality blocks it meanwhile.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return FALSE;
    // The result tells the state before the call. Disabling an enabled window returns FALSE and
    // sends WM_ENABLE; disabling it again returns TRUE and sends nothing.
    const BOOL wasDisabled = !record->enabled;
    if (record->enabled == bool(enable))
        return wasDisabled;
    // Record, style and widget are changed before WM_ENABLE goes out, so its handler already sees
    // the new state.
    record->enabled = enable;
    if (enable)
        record->style &= ~WS_DISABLED;
    else
        record->style |= WS_DISABLED;
    if (record->parent && record->widget)
        record->widget->setEnabled(enable);
    SendMessage(hwnd, WM_ENABLE, WPARAM(enable), 0);
    return wasDisabled;
}

// Lives on the stack around the handling of one event. Scopes must end in reverse order, since the
// destructor pops the last entry whichever widget it was made for.
WidgetDispatchScope::WidgetDispatchScope(QWidget* widget)
{
    Dispatching().emplace_back(widget);
}

WidgetDispatchScope::~WidgetDispatchScope()
{
    Dispatching().pop_back();
    // Deletion waits for the event loop, as the code that called the handler may still use the
    // widget after this scope ends. If a button's click destroys its dialog, the dialog's widget
    // is put aside and deleted from this timer.
    if (!Graveyard().empty())
        QTimer::singleShot(0, [] { ReapDestroyedWidgets(); });
}

void ReapDestroyedWidgets()
{
    auto& graveyard = Graveyard();
    std::vector<QPointer<QWidget>> waiting;
    for (QPointer<QWidget>& widget : graveyard) {
        // Already deleted, for instance together with its parent widget.
        if (!widget)
            continue;
        // The timer can fire in a nested event loop while an outer event is still being handled.
        // Such a widget stays in the list, and the end of a later scope tries again.
        if (InUse(widget))
            waiting.push_back(widget);
        else
            delete widget.data();
    }
    graveyard = std::move(waiting);
}
