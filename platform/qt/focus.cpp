// The keyboard focus: one window of the process has it, as the layer knows it.

#include "platform/messages.h"
#include "platform/qt/input_internal.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/window_record.h"
#include "platform/window_api.h"

#include <QFocusEvent>
#include <QWidget>

namespace {

HWND focusWindow = nullptr;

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
    return LiveRecord(focusWindow) ? focusWindow : nullptr;
}

namespace {

// The toolkit draws keyboard cues (a push button's focus frame) once its window's focus has
// moved by Tab or Shift+Tab, until a click moves it.
HWND MoveFocus(HWND hwnd, Qt::FocusReason reason)
{
    if (hwnd && !LiveRecord(hwnd))
        return nullptr;
    HWND old = GetFocus();
    if (hwnd != old) {
        focusWindow = hwnd;
        if (old)
            SendMessage(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
        // The old window's handler may have moved the focus elsewhere already.
        if (hwnd && focusWindow == hwnd)
            SendMessage(hwnd, WM_SETFOCUS, WPARAM(old), 0);
    }
    if (QWidget* widget = WidgetOf(GetFocus()))
        widget->setFocus(reason);
    else if (QWidget* oldWidget = WidgetOf(old))
        oldWidget->clearFocus();
    return old;
}

} // namespace

HWND SetFocus(HWND hwnd)
{
    return MoveFocus(hwnd, Qt::OtherFocusReason);
}

HWND SetFocusByTab(HWND hwnd, bool backward)
{
    return MoveFocus(hwnd, backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void TranslateFocusEvent(HWND hwnd, QFocusEvent* event)
{
    // A popup (a menu) takes the keyboard for a while without moving the window's focus.
    const bool popup = event->reason() == Qt::PopupFocusReason;
    if (event->type() == QEvent::FocusIn && !popup && GetFocus() != hwnd) {
        HWND old = GetFocus();
        focusWindow = hwnd;
        if (old)
            SendMessage(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
        if (focusWindow == hwnd)
            SendTranslatedMessage(hwnd, WM_SETFOCUS, WPARAM(old), 0, event);
        return;
    }
    if (event->type() == QEvent::FocusOut && !popup && GetFocus() == hwnd) {
        focusWindow = nullptr;
        SendTranslatedMessage(hwnd, WM_KILLFOCUS, 0, 0, event);
        return;
    }
    // The layer already knows of this change: only the toolkit's own handling remains.
    if (auto* widget = AsLayerWidget(WidgetOf(hwnd)))
        widget->ToolkitHandling(event);
}

void ForgetFocusInside(HWND hwnd)
{
    if (focusWindow && (!LiveRecord(focusWindow) || IsInside(focusWindow, hwnd)))
        focusWindow = nullptr;
}
