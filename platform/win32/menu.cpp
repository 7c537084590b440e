// CMenu on the system's menus: a wrapper object per handle, kept for the process as the
// framework keeps its permanent ones, and texts given to the system in UTF-16.

#include "platform/menu.h"

#include "platform/win32/wide_text.h"

#include <memory>
#include <unordered_map>

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu || !IsMenu(menu))
        return nullptr;
    static auto* wrappers = new std::unordered_map<HMENU, std::unique_ptr<CMenu>>;
    std::unique_ptr<CMenu>& wrapper = (*wrappers)[menu];
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = menu;
    }
    return wrapper.get();
}

// Only a string item carries text; the other kinds pass their item data on unchanged.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR newItem)
{
    if (flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))
        return AppendMenuW(m_hMenu, flags, idNewItem, reinterpret_cast<LPCWSTR>(newItem));
    return AppendMenuW(m_hMenu, flags, idNewItem, WideFromCp936(newItem ? newItem : "").c_str());
}
