#pragma once
// Menus. Every dialog with WS_SYSMENU has a window menu of the layer's own (the toolkit cannot
// add items to the window manager's menu) with the standard commands; the program appends to it.

#include "platform/wintypes.h"

// On Windows the system's own declarations; elsewhere the layer's, written out here.
#ifdef _WIN32
#include <windows.h>
#else

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;


// The window's menu (bRevert FALSE); TRUE restores the standard items and returns null.
// Null for a window without WS_SYSMENU.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCTSTR newItem);
int GetMenuItemCount(HMENU menu);
// 0 for a separator, -1 for a position out of range.
UINT GetMenuItemID(HMENU menu, int position);
// Text in code page 936; returns its length.
int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int size, UINT flags);
// MF_GRAYED / MF_SEPARATOR bits of the item; 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

#endif

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    virtual ~CMenu() = default;

    HMENU m_hMenu = nullptr;

    // The object kept with the menu for its handle; null for a null handle.
    static CMenu* FromHandle(HMENU menu);
    operator HMENU() const { return m_hMenu; }

    // MF_SEPARATOR, or MF_STRING with a command id and its text in code page 936 ("&" marks the
    // access key, "\t" starts the shortcut text).
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCTSTR newItem = nullptr);
};
