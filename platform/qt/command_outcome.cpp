// What a push button's command changed, told to a screen reader. A sighted user sees a command
// rewrite a window's edit controls at once (a whole grid filled, or emptied); a screen-reader
// user hears nothing of it, as the focus stays on the button. So the layer counts the edit
// texts that change while the focus sits on a button of their window, and once the command is
// done (the event loop is back) it shows the count as a notification of that window, which a
// screen reader reads out at once and keeps among its recent messages: "已填入 81 个编辑框",
// or, when every changed edit now holds the same text, "已填入 72 个编辑框，都是 0". (A change
// of the button's name or description would be the quieter way, but the toolkit's bridge tells
// such a change without the new text, and the screen reader drops it.)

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

#include <algorithm>
#include <utility>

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

bool IsButton(QWidget* widget)
{
    LayerWidget* layerWidget = widget ? AsLayerWidget(widget) : nullptr;
    WindowRecord* record = layerWidget ? LiveRecord(layerWidget->hwnd) : nullptr;
    return record && record->kind == WindowKind::Button;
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
    // Each changed edit has sent the screen reader two to four events of its own; while more
    // than a hundred wait (Orca's limit), it sets aside what comes from objects other than the
    // focused one, this notice too. It comes once the reader is through them, allowing it a
    // slow pace: 15 milliseconds per changed edit.
    const int changed = outcome.filled + outcome.emptied + outcome.rewritten;
    QTimer::singleShot(std::min(2000, 200 + 15 * changed), announcement, [announcement] {
        QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    });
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
        // Once the command is done: the event loop runs again after the click's handling.
        QTimer::singleShot(0, focus, Tell);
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
