/*
 * Handles a dialog's keys by finding the dialog above the window that got the key, then the
 * dialog's direct child which holds that window. Tab walks the dialog's child list as a ring,
 * while Enter and Escape become WM_COMMAND messages. These are sent, not posted, so their handlers
 * have run by the time DialogTakesKey returns.
 */
#include "platform/dialog_keys_p.h"

#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window_api.h"
#include "platform/window_record_p.h"

#include <algorithm>

namespace {

bool IsTabStop(HWND hwnd)
{
    // The control's own style bit is tested, not whether it is on screen, so a dialog that is not
    // shown yet still has tab stops.
    WindowRecord* record = LiveRecord(hwnd);
    return record && (record->style & WS_TABSTOP) && (record->style & WS_VISIBLE) && record->enabled;
}

bool IsPushButton(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && record->kind == WindowKind::Button;
}

// The control that the focus is in (or inside), among the dialog's own controls.
HWND ControlOf(HWND dialog, HWND hwnd)
{
    for (HWND w = hwnd; w; w = ParentOf(w))
        if (ParentOf(w) == dialog)
            return w;
    return nullptr;
}

// Enter: the focused push button, else the default button (DM_GETDEFID), else IDOK.
void PressEnter(HWND dialog, HWND control)
{
    if (IsPushButton(control)) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(control)), BN_CLICKED),
                    reinterpret_cast<LPARAM>(control));
        return;
    }
    // The reply holds the id in its low word and DC_HASDEFID in its high word. A reply of 0 lacks
    // that mark, so IDOK is used.
    const LRESULT defId = SendMessage(dialog, DM_GETDEFID, 0, 0);
    const int id = HIWORD(WPARAM(defId)) == DC_HASDEFID ? LOWORD(WPARAM(defId)) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    // A disabled button stops the command, but a missing one does not: the command then goes out
    // with a null lParam.
    if (button && !IsWindowEnabled(button))
        return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    WindowRecord* record = LiveRecord(dialog);
    if (!record)
        return nullptr;
    const std::vector<HWND>& order = record->children;
    const int count = int(order.size());
    if (count == 0)
        return nullptr;
    const auto at = std::find(order.begin(), order.end(), control);
    // A control that is not in the list starts at the far end, so the first step lands on index 0
    // going forward, or on the last index going back.
    int start = at == order.end() ? (previous ? 0 : count - 1) : int(at - order.begin());
    for (int step = 1; step <= count; ++step) {
        // Adding count keeps the index from going negative: with 4 children, one step back from 0
        // gives -1, then 3. The last step returns to the start, so a lone tab stop finds itself.
        int index = ((start + (previous ? -step : step)) % count + count) % count;
        if (IsTabStop(order[std::size_t(index)]))
            return order[std::size_t(index)];
    }
    return nullptr;
}

void DialogSetFocus(HWND control)
{
    WindowRecord* record = LiveRecord(control);
    if (!record)
        return;
    if (record->kind == WindowKind::Edit)
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

bool DialogTakesKey(HWND hwnd, unsigned virtualKey, bool shift, bool control)
{
    HWND dialog = TopLevelOf(hwnd);
    WindowRecord* record = LiveRecord(dialog);
    if (!record || record->kind != WindowKind::Dialog)
        return false;
    HWND focused = ControlOf(dialog, hwnd);
    switch (virtualKey) {
    case VK_TAB: {
        if (control)
            return false;
        if (HWND next = GetNextDlgTabItem(dialog, focused, shift))
            DialogSetFocus(next);
        // Tab counts as taken even when there is no tab stop to move to.
        return true;
    }
    case VK_RETURN:
        PressEnter(dialog, focused);
        return true;
    case VK_ESCAPE:
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    default:
        return false;
    }
}
