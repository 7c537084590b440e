// What a push button's command changed, told to a screen reader. A sighted user sees a command
// rewrite a window's edit controls at once (a whole grid filled, or emptied); a screen-reader
// user hears nothing of it, as the focus stays on the button. So the layer counts the edit
// texts that change while the focus sits on a button of their window, and once the command is
// done (the event loop is back) it shows the count as a notification of that window, which a
// screen reader reads out at once and keeps among its recent messages: "已填入 81 个编辑框",
// or, when every changed edit now holds the same text, "已填入 72 个编辑框，都是 0". (A change
// of the button's name or description would be the quieter way, but the toolkit's bridge tells
// such a change without the new text, and the screen reader drops it.)
//
// The edits' own events (their texts and annotations, two or three an edit) wait: they
// follow the notification, in their order, a second later or as soon as the focus moves. A
// screen reader that finds more than fifty events waiting (Orca's limit) sets aside what does
// not come from the focus, the notification too, whether it came before them or after.

#include "platform/qt/accessibility_internal.h"

#include "platform/qt/layer_widget.h"
#include "platform/qt/window_record.h"
#include "platform/window_api.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Outcome {
    QPointer<QWidget> button;
    int filled = 0;     // empty before, a text now
    int emptied = 0;    // a text before, empty now
    int rewritten = 0;  // one text before, another now
    QString common;     // the one text every changed edit holds now, while there is one
    bool mixed = false;
};

Outcome g_pending;

// An edit's event, held back while a button's command of its window runs.
struct HeldEvent {
    QPointer<QObject> edit;
    QAccessible::Event type = QAccessible::InvalidEvent;
    int position = 0;  // where the text changed, or the caret
    int selectionEnd = 0;
    QString removed;
    QString inserted;
};

std::vector<HeldEvent> g_held;
bool g_flushQueued = false;

const char kAnnouncement[] = "nuvrel-announcement";

// The notification of a window: no widget, only an object of the application's in the
// accessible tree (as a window's, a screen reader would announce the whole window again before
// it), named by the latest announcement.
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(QObject* announcement) : QAccessibleObject(announcement) {}

    QWidget* owner() const { return static_cast<QWidget*>(object()->parent()); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (object()->property("text").toString().isEmpty() || !owner() || !owner()->isVisible())
            state.invisible = true;
        return state;
    }
    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? object()->property("text").toString() : QString();
    }
    QRect rect() const override { return QRect(); }
    QWindow* window() const override { return owner() ? owner()->windowHandle() : nullptr; }
};

bool IsOfKind(QObject* object, WindowKind kind)
{
    LayerWidget* layerWidget = object ? AsLayerWidget(object) : nullptr;
    WindowRecord* record = layerWidget ? LiveRecord(layerWidget->hwnd) : nullptr;
    return record && record->kind == kind;
}

bool IsButton(QWidget* widget)
{
    return IsOfKind(widget, WindowKind::Button);
}

QString Summary(const Outcome& outcome)
{
    QStringList parts;
    if (outcome.filled)
        parts << QString::fromUtf8("已填入 %1 个编辑框").arg(outcome.filled);
    if (outcome.rewritten)
        parts << QString::fromUtf8("已改写 %1 个编辑框").arg(outcome.rewritten);
    if (outcome.emptied)
        parts << QString::fromUtf8("已清空 %1 个编辑框").arg(outcome.emptied);
    QString summary = parts.join(QString::fromUtf8("，"));
    if (!outcome.mixed && !outcome.emptied && outcome.filled + outcome.rewritten > 1)
        summary += QString::fromUtf8("，都是 %1").arg(outcome.common);
    return summary;
}

void Tell()
{
    const Outcome outcome = std::exchange(g_pending, Outcome{});
    QWidget* button = outcome.button;
    if (!button || !IsButton(button) || !button->window())
        return;
    QWidget* window = button->window();
    QObject* announcement = AnnouncementOf(window);
    if (!announcement) {
        announcement = new QObject(window);
        announcement->setObjectName(QString::fromLatin1(kAnnouncement));
    }
    announcement->setProperty("text", Summary(outcome));
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void HoldOrDeliver(QAccessibleEvent* event);

// To the toolkit's bridge, as without a handler.
void Deliver(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(HoldOrDeliver);
}

// The held event, made again.
std::unique_ptr<QAccessibleEvent> Rebuilt(const HeldEvent& held)
{
    switch (held.type) {
    case QAccessible::TextUpdated:
        return std::make_unique<QAccessibleTextUpdateEvent>(held.edit, held.position, held.removed, held.inserted);
    case QAccessible::TextInserted:
        return std::make_unique<QAccessibleTextInsertEvent>(held.edit, held.position, held.inserted);
    case QAccessible::TextRemoved:
        return std::make_unique<QAccessibleTextRemoveEvent>(held.edit, held.position, held.removed);
    case QAccessible::TextCaretMoved:
        return std::make_unique<QAccessibleTextCursorEvent>(held.edit, held.position);
    case QAccessible::TextSelectionChanged:
        return std::make_unique<QAccessibleTextSelectionEvent>(held.edit, held.position, held.selectionEnd);
    default:
        return std::make_unique<QAccessibleEvent>(held.edit, held.type);
    }
}

void Release()
{
    for (const HeldEvent& held : std::exchange(g_held, {}))
        if (held.edit)
            Deliver(Rebuilt(held).get());
}

// What the edits told follows the notification once the screen reader has had time to take
// it alone; at the latest, before the focus moves.
constexpr int kReleaseDelayMs = 1000;
QTimer* g_releaseTimer = nullptr;

// Once the command is done (the event loop runs again after the click's handling).
void Flush()
{
    g_flushQueued = false;
    Tell();
    if (!g_held.empty())
        g_releaseTimer->start(kReleaseDelayMs);
}

void QueueFlush()
{
    if (!std::exchange(g_flushQueued, true))
        QTimer::singleShot(0, qApp, Flush);
}

bool IsEditWithoutFocus(QObject* object)
{
    return IsOfKind(object, WindowKind::Edit) && WidgetOf(GetFocus()) != object;
}

// An edit's own event while the focus sits on a push button of its window: a command's change.
bool Holds(const QAccessibleEvent& event)
{
    QObject* object = event.object();
    QWidget* focus = WidgetOf(GetFocus());
    return event.child() == -1 && IsOfKind(object, WindowKind::Edit) && IsButton(focus) &&
           focus->window() == static_cast<QWidget*>(object)->window();
}

// The event's own fields, for the kinds of event an edit sends; false for any other kind.
bool Copy(QAccessibleEvent* event, HeldEvent& held)
{
    held.edit = event->object();
    held.type = event->type();
    switch (event->type()) {
    case QAccessible::TextUpdated: {
        auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        held.position = update->changePosition();
        held.removed = update->textRemoved();
        held.inserted = update->textInserted();
        return true;
    }
    case QAccessible::TextInserted: {
        auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        held.position = insert->changePosition();
        held.inserted = insert->textInserted();
        return true;
    }
    case QAccessible::TextRemoved: {
        auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
        held.position = remove->changePosition();
        held.removed = remove->textRemoved();
        return true;
    }
    case QAccessible::TextCaretMoved:
        held.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        return true;
    case QAccessible::TextSelectionChanged: {
        auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        held.position = selection->selectionStart();
        held.selectionEnd = selection->selectionEnd();
        return true;
    }
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
        return true;
    default:
        return false;
    }
}

void HoldOrDeliver(QAccessibleEvent* event)
{
    // Only the focused edit has a caret; the toolkit tells of the caret of every edit whose text
    // is set, and a screen reader looks at each such event, even in a flood.
    if (event->type() == QAccessible::TextCaretMoved && IsEditWithoutFocus(event->object()))
        return;
    if (event->type() == QAccessible::Focus)
        Release();
    HeldEvent held;
    if (!Holds(*event) || !Copy(event, held)) {
        Deliver(event);
        return;
    }
    g_held.push_back(std::move(held));
    QueueFlush();
}

} // namespace

void NoteEditTextChange(QWidget* edit, const QString& before, const QString& after)
{
    if (before == after)
        return;
    QWidget* focus = WidgetOf(GetFocus());
    if (!IsButton(focus) || focus->window() != edit->window())
        return;
    if (g_pending.button != focus) {
        g_pending = Outcome{};
        g_pending.button = focus;
        QueueFlush();
    }
    if (before.isEmpty())
        ++g_pending.filled;
    else if (after.isEmpty())
        ++g_pending.emptied;
    else
        ++g_pending.rewritten;
    if (!after.isEmpty()) {
        if (g_pending.filled + g_pending.rewritten == 1)
            g_pending.common = after;
        else if (after != g_pending.common)
            g_pending.mixed = true;
    }
}

void HoldCommandEditEvents()
{
    g_releaseTimer = new QTimer(qApp);
    g_releaseTimer->setSingleShot(true);
    QObject::connect(g_releaseTimer, &QTimer::timeout, Release);
    QAccessible::installUpdateHandler(HoldOrDeliver);
}

QObject* AnnouncementOf(QWidget* window)
{
    return window ? window->findChild<QObject*>(QString::fromLatin1(kAnnouncement), Qt::FindDirectChildrenOnly) : nullptr;
}

QAccessibleInterface* AnnouncementInterface(QObject* object)
{
    if (object && !object->isWidgetType() && object->objectName() == QLatin1String(kAnnouncement))
        return new AnnouncementAccessible(object);
    return nullptr;
}
