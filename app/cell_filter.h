#pragma once
// Which typed characters a cell lets through to its edit control.

#include "platform/wintypes.h"

// The digits 1 to 9, the full stop and backspace; every other code is dropped, including "0",
// the edit control's Ctrl shortcuts (0x03, 0x16, 0x18, 0x1A) and everything above 0x7F.
constexpr bool IsCellCharacter(UINT code)
{
    return (code >= 0x31 && code <= 0x39) || code == 0x08 || code == 0x2E;
}
