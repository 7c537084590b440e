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
// From the keyboard: below the top-left corner of the client area.
void TrackWindowMenuFromKeyboard(HWND window);

// Menu mode, entered by F10 or by Alt pressed and released alone, as the platform enters it: the
// window menu is selected but not open. Enter, Space or Down opens it; any other key, or a
// click, leaves menu mode, and the key goes nowhere else.
void EnterMenuMode(HWND window);
void LeaveMenuMode();
// TRUE when menu mode of the window that `hwnd` belongs to took the key.
bool MenuModeTakesKey(HWND hwnd, unsigned virtualKey, bool press);
