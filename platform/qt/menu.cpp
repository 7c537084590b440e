// Menus on handles: items appended by command id or position, their texts in code page 936.

#include "platform/menu.h"

#include "platform/cstring.h"
#include "platform/qt/live_records.h"
#include "platform/qt/menu_internal.h"
#include "platform/qt/window_record.h"

#include <cstring>

namespace {

// Keeps menus as records whose addresses serve as their handles. A record registers itself on
// construction and unregisters on destruction, and the handle functions look it up in that
// registry first, so a stale handle yields a failure value. Text is stored as UTF-8 and converted
// from and to code page 936 on the way in and out.
LiveRecords<MenuRecord>& LiveMenus()
{
    static LiveRecords<MenuRecord> live;
    return live;
}

MenuItem* FindItem(MenuRecord* menu, UINT item, UINT flags)
{
    if (!menu)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    // Separators carry id 0, so they are skipped lest a search for command 0 hit one. With
    // duplicate ids the first item wins.
    for (MenuItem& entry : menu->items)
        if (!(entry.flags & MF_SEPARATOR) && entry.id == item)
            return &entry;
    return nullptr;
}

} // namespace

MenuRecord::MenuRecord()
{
    LiveMenus().Add(this);
}

MenuRecord::~MenuRecord()
{
    LiveMenus().Remove(this);
    // The wrapper member outlives this body, so its handle is cleared before its own destructor
    // runs.
    if (wrapper)
        wrapper->m_hMenu = nullptr;
}

MenuRecord* LiveMenu(HMENU menu)
{
    return LiveMenus().Find(menu);
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    MenuRecord* record = LiveMenu(menu);
    if (!record)
        return nullptr;
    // Created on first request and owned by the record, so repeated calls give the same pointer,
    // valid only while the menu lives.
    if (!record->wrapper) {
        record->wrapper = std::make_unique<CMenu>();
        record->wrapper->m_hMenu = menu;
    }
    return record->wrapper.get();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR newItem)
{
    return ::AppendMenu(m_hMenu, flags, idNewItem, newItem);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record || !record->systemMenu)
        return nullptr;
    if (revert) {
        // The appended items go with the replaced menu; callers must fetch the handle again.
        record->systemMenu = MakeWindowMenu(hwnd);
        return nullptr;
    }
    return HandleOf(record->systemMenu.get());
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCTSTR newItem)
{
    MenuRecord* record = LiveMenu(menu);
    // With MF_POPUP the id parameter would be a submenu handle, which MenuItem cannot hold.
    if (!record || (flags & MF_POPUP))
        return FALSE;
    MenuItem item;
    item.flags = flags;
    if (!(flags & MF_SEPARATOR)) {
        item.id = UINT(idNewItem);
        item.textUtf8 = newItem ? Cp936ToUtf8(newItem) : std::string();
    }
    record->items.push_back(item);
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    MenuRecord* record = LiveMenu(menu);
    return record ? int(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    MenuRecord* record = LiveMenu(menu);
    if (!record || position < 0 || std::size_t(position) >= record->items.size())
        return UINT(-1);
    const MenuItem& item = record->items[std::size_t(position)];
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int size, UINT flags)
{
    MenuItem* entry = FindItem(LiveMenu(menu), item, flags);
    if (!entry)
        return 0;
    const std::string text = Utf8ToCp936(entry->textUtf8);
    if (!buffer || size <= 0)
        return int(text.size());
    // One byte is kept for the terminator: a 10-byte text with size 5 copies 4 bytes and returns
    // 4.
    const int length = std::min(int(text.size()), size - 1);
    std::memcpy(buffer, text.data(), std::size_t(length));
    buffer[length] = '\0';
    return length;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(LiveMenu(menu), item, flags);
    // A plain enabled item gives 0, while a missing one gives all bits set, so compare with
    // UINT(-1) before testing flags.
    return entry ? (entry->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR)) : UINT(-1);
}
