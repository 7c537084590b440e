/*
 * Deletes widgets at once when idle, or parks them until their events are done. Dispatch scopes
 * stack the busy widgets, disposal checks that stack, and the end of a scope schedules a reap.
 * Both lists hold QPointers, which turn null if Qt deletes a widget first.
 */
#include "platform/widget_disposal_p.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

std::vector<QPointer<QWidget>>& Dispatching()
{
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}

std::vector<QPointer<QWidget>>& Graveyard()
{
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}

// Across window boundaries too: an owned dialog's widget is a child of its owner's.
bool Contains(const QWidget* outer, const QWidget* inner)
{
    for (const QWidget* w = inner; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

bool InUse(const QWidget* widget)
{
    // A busy descendant counts too, because deleting a parent deletes its children.
    for (const QPointer<QWidget>& busy : Dispatching())
        if (busy && Contains(widget, busy))
            return true;
    return false;
}

} // namespace

WidgetDispatchScope::WidgetDispatchScope(QWidget* widget)
{
    Dispatching().emplace_back(widget);
}

WidgetDispatchScope::~WidgetDispatchScope()
{
    // Scopes must end in reverse order of creation, so the last entry is this one's.
    Dispatching().pop_back();
    if (!Graveyard().empty())
        QTimer::singleShot(0, [] { ReapDestroyedWidgets(); });
}

void DisposeWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    if (!InUse(widget)) {
        delete widget;
        return;
    }
    Graveyard().emplace_back(widget);
}

void ReapDestroyedWidgets()
{
    auto& graveyard = Graveyard();
    std::vector<QPointer<QWidget>> waiting;
    for (QPointer<QWidget>& widget : graveyard) {
        // Already gone, perhaps with a parent deleted earlier in this pass.
        if (!widget)
            continue;
        if (InUse(widget))
            waiting.push_back(widget);
        else
            delete widget.data();
    }
    graveyard = std::move(waiting);
}
