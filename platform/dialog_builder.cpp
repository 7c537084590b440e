/*
 * Turns a dialog template into a window with its controls. The template's font gives the base
 * units, and these turn template units into pixels for the dialog, its controls and its position.
 * Font and units go into the dialog's state first, because the controls are made from that state.
 * WM_INITDIALOG then runs handlers that may destroy the window, so the handle is tested again
 * before it is used further.
 */
#include "platform/dialog_builder_p.h"

#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/dialog_keys_p.h"
#include "platform/dialog_state_p.h"
#include "platform/dialog_template.h"
#include "platform/dialog_units_p.h"
#include "platform/edit.h"
#include "platform/static_control.h"
#include "platform/window_api.h"
#include "platform/window_lifetime_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The predefined control classes: by ordinal (0x80 Button, 0x81 Edit, 0x82 Static) or by name.
WindowKind KindOfItem(const SzOrOrd& windowClass)
{
    if (windowClass.isOrdinal) {
        switch (windowClass.ordinal) {
        case 0x80: return WindowKind::Button;
        case 0x81: return WindowKind::Edit;
        case 0x82: return WindowKind::Static;
        // An ordinal outside these three still gives a window, of the plain kind, with a bare CWnd
        // from ObjectFor.
        default: return WindowKind::Plain;
        }
    }
    return KindOfClassName(windowClass.text);
}

std::unique_ptr<CWnd> ObjectFor(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Button: return std::make_unique<CButton>();
    case WindowKind::Edit: return std::make_unique<CEdit>();
    case WindowKind::Static: return std::make_unique<CStatic>();
    default: return std::make_unique<CWnd>();
    }
}

void CreateControls(HWND dialog, const DialogTemplate& dialogTemplate, const DialogState& state)
{
    const BaseUnits base{state.baseUnitX, state.baseUnitY};
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        WindowCreation creation;
        creation.kind = KindOfItem(item.windowClass);
        // WS_CHILD is forced on, so an item whose template leaves the bit out is still made as a
        // child.
        creation.style = item.style | WS_CHILD;
        creation.exStyle = item.exStyle;
        creation.rect = QRect(UnitsToPixelsX(item.x, base), UnitsToPixelsY(item.y, base),
                              UnitsToPixelsX(item.cx, base), UnitsToPixelsY(item.cy, base));
        creation.parent = dialog;
        creation.id = item.id;
        if (item.title.isOrdinal)
            creation.iconId = item.title.ordinal;
        else
            creation.textUtf8 = item.title.text;
        // This is the address of the font in the dialog's state, not a copy, so CreateDialogWindow
        // has to set state.font before it calls this function.
        creation.font = &state.font;
        creation.ownedWnd = ObjectFor(creation.kind);
        CreateLayerWindow(std::move(creation));
    }
}

// Position (0, 0) or DS_CENTER: centred over the owner, or on the screen without one; any
// other position is relative to the owner's client area (the screen without an owner).
void PlaceDialog(HWND dialog, const DialogTemplate& dialogTemplate, const BaseUnits& base, HWND owner)
{
    QWidget* widget = WidgetOf(dialog);
    QWidget* ownerWidget = WidgetOf(owner);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Centring uses the owner's outer frame, while a template position further down counts from
    // its client area. Without an owner or a screen the area is empty at (0, 0).
    const QRect area = ownerWidget ? ownerWidget->frameGeometry()
                       : screen    ? screen->availableGeometry()
                                   : QRect(0, 0, 0, 0);
    if ((dialogTemplate.x == 0 && dialogTemplate.y == 0) || (dialogTemplate.style & DS_CENTER)) {
        // Half of the spare space goes on each side: an area 800 wide starting at 100 and a dialog
        // 300 wide give 100 + 500 / 2 = 350.
        widget->move(area.left() + (area.width() - widget->width()) / 2,
                     area.top() + (area.height() - widget->height()) / 2);
        return;
    }
    QPoint origin = ownerWidget ? ownerWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    widget->move(origin + QPoint(UnitsToPixelsX(dialogTemplate.x, base), UnitsToPixelsY(dialogTemplate.y, base)));
}

} // namespace

HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, CWnd* dialog, HWND owner, ModalRun* run)
{
    const QFont font = DialogFont(dialogTemplate);
    const BaseUnits base = MeasureBaseUnits(font);

    WindowCreation creation;
    creation.kind = WindowKind::Dialog;
    // WS_VISIBLE is held back while the window is made and added to the record's style afterwards,
    // so the style ends up as the template gave it.
    creation.style = dialogTemplate.style & ~WS_VISIBLE;
    creation.exStyle = dialogTemplate.exStyle;
    creation.rect = QRect(0, 0, UnitsToPixelsX(dialogTemplate.cx, base), UnitsToPixelsY(dialogTemplate.cy, base));
    creation.owner = owner;
    creation.textUtf8 = dialogTemplate.title;
    creation.wnd = dialog;
    creation.showWhenVisible = false;
    HWND hwnd = CreateLayerWindow(std::move(creation));
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return nullptr;
    record->style |= dialogTemplate.style & WS_VISIBLE;
    DialogState& state = *record->dialog;
    state.font = font;
    state.baseUnitX = base.x;
    state.baseUnitY = base.y;
    state.modalRun = run;

    CreateControls(hwnd, dialogTemplate, state);
    // The record and the state belong to a live window, so neither may be touched once this test
    // fails.
    if (!IsWindow(hwnd))
        return nullptr;
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    // TRUE from WM_INITDIALOG: the focus goes to the first tab stop.
    if (SendMessage(hwnd, WM_INITDIALOG, WPARAM(first), 0) && IsWindow(hwnd)) {
        // Looked up again because the handler may have enabled, disabled or hidden controls since
        // the first search. When it returns FALSE, the focus stays where the handler left it.
        first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (first)
            DialogSetFocus(first);
    }
    if (!IsWindow(hwnd))
        return nullptr;
    // Placed after WM_INITDIALOG, so that a size changed by the handler counts in the centring; a
    // position set there is overwritten.
    PlaceDialog(hwnd, dialogTemplate, base, owner);
    return hwnd;
}
