#pragma once
// Where a minimised window draws its icon: centred, with the extra pixel of an odd difference
// to the far side, in signed arithmetic rounding toward zero (so it may be negative).

constexpr int MinimisedIconOffset(int clientExtent, int iconExtent)
{
    return (clientExtent - iconExtent + 1) / 2;
}
