#include "platform/focus_p.h"

#include "platform/layer_widget_p.h"
#include "platform/message_dispatch_p.h"
#include "platform/messages.h"
#include "platform/window_api.h"
#include "platform/window_lifetime_p.h"

#include <QFocusEvent>
#include <QWidget>

namespace {

HWND g_focus = nullptr;

bool IsInside(HWND hwnd, HWND outer)
{
    for (HWND w = hwnd; w; w = ParentOf(w))
        if (w == outer)
            return true;
    return false;
}

} // namespace

HWND GetFocus()
{
    return LiveRecord(g_focus) ? g_focus : nullptr;
}

HWND SetFocus(HWND hwnd)
{
    if (hwnd && !LiveRecord(hwnd))
        return nullptr;
    HWND old = GetFocus();
    if (hwnd != old) {
        g_focus = hwnd;
        if (old)
            SendMessage(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
        // The old window's handler may have moved the focus elsewhere already.
        if (hwnd && g_focus == hwnd)
            SendMessage(hwnd, WM_SETFOCUS, WPARAM(old), 0);
    }
    if (QWidget* widget = WidgetOf(GetFocus()))
        widget->setFocus(Qt::OtherFocusReason);
    else if (QWidget* oldWidget = WidgetOf(old))
        oldWidget->clearFocus();
    return old;
}

void TranslateFocusEvent(HWND hwnd, QFocusEvent* event)
{
    // A popup (a menu) takes the keyboard for a while without moving the window's focus.
    const bool popup = event->reason() == Qt::PopupFocusReason;
    if (event->type() == QEvent::FocusIn && !popup && GetFocus() != hwnd) {
        HWND old = GetFocus();
        g_focus = hwnd;
        if (old)
            SendMessage(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
        if (g_focus == hwnd)
            SendTranslatedMessage(hwnd, WM_SETFOCUS, WPARAM(old), 0, event);
        return;
    }
    if (event->type() == QEvent::FocusOut && !popup && GetFocus() == hwnd) {
        g_focus = nullptr;
        SendTranslatedMessage(hwnd, WM_KILLFOCUS, 0, 0, event);
        return;
    }
    // The layer already knows of this change: only the toolkit's own handling remains.
    if (auto* widget = AsLayerWidget(WidgetOf(hwnd)))
        widget->ToolkitHandling(event);
}

void ForgetFocusInside(HWND hwnd)
{
    if (g_focus && (!LiveRecord(g_focus) || IsInside(g_focus, hwnd)))
        g_focus = nullptr;
}
