#pragma once
// Arrow-key navigation between the cells: the key report a cell sends to its dialog on every
// key-down, before the edit control's own handling of the key, and where that key moves the
// focus in the 9 x 9 grid.

#include "platform/messages.h"

#include <cstdint>

// Sent only with SendMessage: lParam is the address of a CELLKEYINFO in the sender's local
// storage, valid for the duration of the send; wParam is 0 and the result is unused.
constexpr UINT WM_CELLKEY = WM_USER + 2000;

struct CELLKEYINFO {
    std::int32_t nKey; // the virtual-key code of the key-down
    std::int32_t nRow; // the sending cell's row, 0..8
    std::int32_t nCol; // the sending cell's column, 0..8
};

// The index (row * 9 + column) of the cell that the key moves the focus to, wrapping within
// the same row or column at the edges; -1 for any other key, and for a report whose row or
// column lies outside 0..8 (no cell sends one, and it must never yield an index off the grid).
int NavigationTarget(const CELLKEYINFO& info);
