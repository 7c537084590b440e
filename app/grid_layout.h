#pragma once
// Where the cells of the 9 x 9 grid sit in the dialog and how their boxes are tinted.

#include "platform/gdi.h"
#include "platform/rect.h"

// 25 x 25 pixels per cell from (6, 6), touching; plain pixels, not dialog units.
inline CRect CellRect(int row, int col)
{
    return CRect(6 + 25 * col, 6 + 25 * row, 31 + 25 * col, 31 + 25 * row);
}

constexpr COLORREF kKhaki = RGB(233, 233, 142);     // 0x008EE9E9
constexpr COLORREF kLightCyan = RGB(187, 238, 238); // 0x00EEEEBB

// Khaki for the corner boxes and the centre box, light cyan for the four between them.
constexpr COLORREF BoxColor(int row, int col)
{
    return (row / 3 + col / 3) % 2 == 0 ? kKhaki : kLightCyan;
}
