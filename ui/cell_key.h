#pragma once
// The key report a cell sends to its dialog on every key-down, before the edit control's own
// handling of the key.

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
