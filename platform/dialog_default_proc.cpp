// The default processing of a dialog window, on top of every window's: WM_CLOSE is Cancel,
// the default button id, and the window menu on a right click on the dialog's background.

#include "platform/dialog_state_p.h"
#include "platform/menu_record_p.h"
#include "platform/message_dispatch_p.h"
#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/window_api.h"
#include "platform/window_lifetime_p.h"

#include <QWidget>

namespace {

int DefaultButtonId(HWND dialog, const WindowRecord& record)
{
    if (record.dialog && record.dialog->defaultId)
        return record.dialog->defaultId;
    for (HWND child : record.children) {
        WindowRecord* control = LiveRecord(child);
        if (control->kind == WindowKind::Button && (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return control->id;
    }
    (void)dialog;
    return 0;
}

void ContextMenu(HWND dialog, LPARAM where)
{
    if (where == -1)
        return;
    QWidget* widget = WidgetOf(dialog);
    if (!widget)
        return;
    const QPoint global{short(LOWORD(WPARAM(where))), short(HIWORD(WPARAM(where)))};
    const QPoint local = widget->mapFromGlobal(global);
    if (widget->rect().contains(local) && !widget->childAt(local))
        TrackWindowMenu(dialog, global.x(), global.y(), true);
}

} // namespace

LRESULT DialogDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return 0;
    switch (message) {
    case WM_CLOSE: {
        // The platform posts Cancel, unless the Cancel button is there and disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        int id = DefaultButtonId(hwnd, *record);
        return id ? LRESULT(MAKELONG(WORD(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
        if (record->dialog)
            record->dialog->defaultId = int(wParam);
        return TRUE;
    case WM_INITDIALOG:
        return TRUE;
    case WM_CONTEXTMENU:
        ContextMenu(hwnd, lParam);
        return 0;
    default:
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    }
}
