#pragma once

// Digits as bits of a 9-bit mask, bit d - 1 for digit d, and the bit count of such a mask; the
// cell grid and its helpers keep digits, cells of a unit, rows, columns and boxes this way.

#include <cstdint>

constexpr unsigned kAllDigits = 0x1FF;

// Values other than 1-9 fill a cell but rule nothing out: the placement test compares for equality.
inline unsigned DigitBit(int v)
{
    return v >= 1 && v <= 9 ? 1u << (v - 1) : 0;
}

inline int DigitOf(unsigned bit)
{
    return __builtin_ctz(bit) + 1;
}

// Bits of every 9-bit mask, built at compile time: the baseline x86-64 target has no popcount
// instruction, and the library call it would make instead is slower.
struct BitCounts
{
    uint8_t of[512];
    constexpr BitCounts() : of()
    {
        for (int m = 1; m < 512; ++m)
            of[m] = static_cast<uint8_t>(of[m >> 1] + (m & 1));
    }
};
inline constexpr BitCounts kBitCounts;

// Every mask counted here has nine bits: digits, cells, rows, columns or boxes of one kind.
inline int CountBits(unsigned mask)
{
    return kBitCounts.of[mask];
}
