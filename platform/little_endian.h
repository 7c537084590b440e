#pragma once
// Numbers as resources and icon files store them: little-endian, whatever the machine's order.
// The caller has checked that the bytes are there.

#include "platform/wintypes.h"

inline WORD ReadWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

inline DWORD ReadDword(const BYTE* p)
{
    return DWORD(ReadWord(p)) | (DWORD(ReadWord(p + 2)) << 16);
}
