#pragma once
// A menu: its items as data; the toolkit menu is built from them each time it opens.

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

// A window menu with the standard commands, for a window of `style`.
std::unique_ptr<MenuRecord> MakeWindowMenu(HWND window, DWORD style);
// Brings the standard items' enabled state up to date with the window's state.
void UpdateWindowMenuStates(MenuRecord& menu);
// Opens the window's menu at `globalPos` (screen pixels) and sends WM_SYSCOMMAND with the chosen
// item's id; `byMouse` puts the position into lParam as the platform does for mouse choices.
void TrackWindowMenu(HWND window, int globalX, int globalY, bool byMouse);
