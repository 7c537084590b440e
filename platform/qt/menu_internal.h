#pragma once
// Menus behind their handles: a menu's items as data (the toolkit menu is built from them each
// time it opens), and the window menu of the layer's own.

#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class CMenu;

struct MenuItem {
    UINT flags = 0;        // MF_SEPARATOR, MF_GRAYED, ...
    UINT id = 0;
    std::string textUtf8;
};

struct MenuRecord {
    MenuRecord();
    ~MenuRecord();

    HWND window = nullptr;
    std::vector<MenuItem> items;
    std::unique_ptr<CMenu> wrapper;
};

// The record behind a live menu handle; null otherwise.
MenuRecord* LiveMenu(HMENU menu);
inline HMENU HandleOf(MenuRecord* record) { return reinterpret_cast<HMENU>(record); }

// A window menu with the standard commands.
std::unique_ptr<MenuRecord> MakeWindowMenu(HWND window);
// Opens the window's menu at `globalPos` (screen pixels) and sends WM_SYSCOMMAND with the chosen
// item's id; `byMouse` puts the position into lParam as the platform does for mouse choices.
void TrackWindowMenu(HWND window, int globalX, int globalY, bool byMouse);
// From the keyboard (Alt+Space, F10, an Alt tap, Shift+F10 or the Menu key outside an edit):
// below the top-left corner of the client area. The menu shows at once, so no key goes into an
// invisible mode; Escape closes it and the focus is where it was.
void TrackWindowMenuFromKeyboard(HWND window);
