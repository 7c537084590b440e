// The window menu of the layer's own: the standard commands, enabled as the window's state
// allows, plus what the program appends. Choosing an item sends WM_SYSCOMMAND with its id.

#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/qt/accessibility_internal.h"
#include "platform/qt/menu_internal.h"
#include "platform/qt/window_record.h"
#include "platform/styles.h"
#include "platform/window_api.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// Keeps a window's menu as a plain list of items and builds a short-lived toolkit menu from it at
// each showing. MakeWindowMenu fills the list, which CreateLayerWindow stores in the window's
// record. TrackWindowMenu brings the grey flags up to date, copies the items into a QMenu, runs it
// and sends the choice back to the window as a message. Items appended to the stored list
// therefore turn up at the next showing.
void Add(MenuRecord& menu, UINT id, const char* text)
{
    MenuItem item;
    item.id = id;
    item.textUtf8 = text;
    menu.items.push_back(item);
}

// Changes the grey bit alone and keeps an item's other flags; an id not in the list is ignored.
void SetGrayed(MenuRecord& menu, UINT id, bool grayed)
{
    for (MenuItem& item : menu.items)
        if (!(item.flags & MF_SEPARATOR) && item.id == id)
            item.flags = grayed ? (item.flags | MF_GRAYED) : (item.flags & ~MF_GRAYED);
}

// Brings the standard items' enabled state up to date with the window's state.
void UpdateWindowMenuStates(MenuRecord& menu)
{
    WindowRecord* record = LiveRecord(menu.window);
    if (!record)
        return;
    const bool minimized = IsIconic(menu.window);
    const bool maximized = IsZoomed(menu.window);
    const DWORD style = record->style;
    // A maximized window with a sizing frame and both boxes gets Restore and Minimize enabled, and
    // Move, Size and Maximize grey.
    SetGrayed(menu, SC_RESTORE, !(minimized || maximized));
    SetGrayed(menu, SC_MOVE, maximized);
    SetGrayed(menu, SC_SIZE, !(style & WS_THICKFRAME) || minimized || maximized);
    SetGrayed(menu, SC_MINIMIZE, !(style & WS_MINIMIZEBOX) || minimized);
    SetGrayed(menu, SC_MAXIMIZE, !(style & WS_MAXIMIZEBOX) || maximized);
}

} // namespace

std::unique_ptr<MenuRecord> MakeWindowMenu(HWND window)
{
    auto menu = std::make_unique<MenuRecord>();
    menu->window = window;
    Add(*menu, SC_RESTORE, "还原(&R)");
    Add(*menu, SC_MOVE, "移动(&M)");
    Add(*menu, SC_SIZE, "大小(&S)");
    Add(*menu, SC_MINIMIZE, "最小化(&N)");
    Add(*menu, SC_MAXIMIZE, "最大化(&X)");
    MenuItem separator;
    separator.flags = MF_SEPARATOR;
    menu->items.push_back(separator);
    Add(*menu, SC_CLOSE, "关闭(&C)\tAlt+F4");
    UpdateWindowMenuStates(*menu);
    return menu;
}

void TrackWindowMenu(HWND window, int globalX, int globalY, bool byMouse)
{
    WindowRecord* record = LiveRecord(window);
    if (!record || !record->systemMenu)
        return;
    MenuRecord& items = *record->systemMenu;
    // State and style may have changed since the last showing, so the flags are worked out again
    // here.
    UpdateWindowMenuStates(items);

    QWidget* owner = WidgetOf(window);
    QPointer<QMenu> menu = NewLayerMenu(owner ? owner->window() : nullptr);
    for (const MenuItem& item : items.items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.textUtf8));
        action->setData(item.id);
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.id == SC_CLOSE)
            menu->setDefaultAction(action);
    }
    QAction* chosen = ExecMenu(*menu, QPoint(globalX, globalY), !byMouse);
    // The action belongs to the menu, so its id is read before the menu is deleted.
    const UINT id = chosen ? chosen->data().toUInt() : 0;
    delete menu.data();
    // The window may have been destroyed while the menu was open.
    if (!chosen || !IsWindow(window))
        return;
    // Each screen coordinate is packed into 16 bits and keeps its sign: x = -5 travels as 65531,
    // which reads back as -5 through a short. From the keyboard the position is 0.
    SendMessage(window, WM_SYSCOMMAND, id, byMouse ? MAKELPARAM(WORD(short(globalX)), WORD(short(globalY))) : 0);
}

void TrackWindowMenuFromKeyboard(HWND window)
{
    if (QWidget* widget = WidgetOf(window)) {
        const QPoint at = widget->mapToGlobal(QPoint(0, 0));
        TrackWindowMenu(window, at.x(), at.y(), false);
    }
}
