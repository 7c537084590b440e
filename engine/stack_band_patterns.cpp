// The stack and band tables, built at compile time, and the rectangle count: the 49 rectangles
// of a stack or band counted side by side, one bit lane each, in words of bits.

#include "engine/stack_band_patterns.h"

#include "engine/digit_bits.h"

constexpr LinePatterns kLinePatterns;
constexpr Rectangles kRectangles;

namespace {


// The 49 rectangles side by side, bit n of a word for rectangle n: the ones that hold each
// minicolumn, and the ones in which each pattern has more than k minicolumns.
constexpr struct RectangleLanes
{
    static constexpr uint64_t kAll = (uint64_t{1} << 49) - 1;
    uint64_t ofMinicolumn[9];
    uint64_t ofPattern[kPatternCount][3];
    constexpr RectangleLanes() : ofMinicolumn(), ofPattern()
    {
        for (int n = 0; n < 49; ++n) {
            const uint64_t lane = uint64_t{1} << n;
            const unsigned rect = kRectangles.mask[n];
            for (int m = 0; m < 9; ++m)
                if (rect >> m & 1u)
                    ofMinicolumn[m] |= lane;
            for (int p = 0; p < kPatternCount; ++p)
                for (int k = 0; k < 3; ++k)
                    if (kLinePatterns.atLeast[rect][k] >> p & 1u)
                        ofPattern[p][k] |= lane;
        }
    }
} kRectangleLanes;

// Counts of 0-27, one per rectangle, kept as five words of bits.
struct LaneCounts
{
    uint64_t bit[5] = {};

    // Adds 0-3 per rectangle: `low` and `high` hold the two bits.
    void Add(uint64_t low, uint64_t high)
    {
        uint64_t carry = bit[0] & low;
        bit[0] ^= low;
        const uint64_t next = (bit[1] & high) | ((bit[1] ^ high) & carry);
        bit[1] ^= high ^ carry;
        carry = next;
        for (int i = 2; i < 5 && carry; ++i) {
            const uint64_t c = bit[i] & carry;
            bit[i] ^= carry;
            carry = c;
        }
    }
    // Rectangles where this count is below `other`'s, and where the two are equal.
    void Compare(const LaneCounts& other, uint64_t& below, uint64_t& equal) const
    {
        below = 0;
        equal = RectangleLanes::kAll;
        for (int i = 4; i >= 0; --i) {
            below |= equal & ~bit[i] & other.bit[i];
            equal &= ~(bit[i] ^ other.bit[i]);
        }
    }
};

} // namespace

bool FitRectangles(const int open[9], uint64_t valid[9], int& digit, int& rect)
{
    const RectangleLanes& lanes = kRectangleLanes;
    LaneCounts cells;
    for (int m = 0; m < 9; ++m)
        cells.Add(open[m] & 1 ? lanes.ofMinicolumn[m] : 0, open[m] & 2 ? lanes.ofMinicolumn[m] : 0);
    // Per digit, the rectangles where its most (some pattern) or its fewest (every pattern)
    // exceeds k.
    uint64_t most[9][3], fewest[9][3];
    for (unsigned changed = kAllDigits; changed;) {
        for (; changed; changed &= changed - 1) {
            const int d = __builtin_ctz(changed);
            uint64_t some[3] = {}, every[3] = {~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}};
            for (uint64_t left = valid[d]; left; left &= left - 1) {
                const uint64_t(&of)[3] = lanes.ofPattern[__builtin_ctzll(left)];
                for (int k = 0; k < 3; ++k) {
                    some[k] |= of[k];
                    every[k] &= of[k];
                }
            }
            for (int k = 0; k < 3; ++k) {
                most[d][k] = some[k];
                fewest[d][k] = every[k];
            }
        }
        // The three words of a digit nest, so the count's low bit is their sum's parity.
        LaneCounts lo, hi;
        for (int d = 0; d < 9; ++d) {
            hi.Add(most[d][0] ^ most[d][1] ^ most[d][2], most[d][1]);
            lo.Add(fewest[d][0] ^ fewest[d][1] ^ fewest[d][2], fewest[d][1]);
        }
        uint64_t under, atLo, over, atHi;
        cells.Compare(lo, under, atLo);
        hi.Compare(cells, over, atHi);
        if (const uint64_t failed = (under | over) & RectangleLanes::kAll) {
            rect = __builtin_ctzll(failed);
            return false;
        }
        for (uint64_t left = atHi & ~atLo; left; left &= left - 1) {
            const int n = __builtin_ctzll(left);
            const uint64_t(&atLeast)[3] = kLinePatterns.atLeast[kRectangles.mask[n]];
            for (int d = 0; d < 9; ++d) {
                const int k = static_cast<int>((most[d][0] >> n & 1u) + (most[d][1] >> n & 1u) + (most[d][2] >> n & 1u));
                if (k > 0 && (valid[d] & ~atLeast[k - 1])) {
                    valid[d] &= atLeast[k - 1];
                    changed |= 1u << d;
                }
            }
        }
        for (uint64_t left = atLo & ~atHi; left; left &= left - 1) {
            const int n = __builtin_ctzll(left);
            const uint64_t(&atLeast)[3] = kLinePatterns.atLeast[kRectangles.mask[n]];
            for (int d = 0; d < 9; ++d) {
                const int k = static_cast<int>((fewest[d][0] >> n & 1u) + (fewest[d][1] >> n & 1u) + (fewest[d][2] >> n & 1u));
                if (k < 3 && (valid[d] & atLeast[k])) {
                    valid[d] &= ~atLeast[k];
                    changed |= 1u << d;
                }
            }
        }
        for (unsigned left = changed; left; left &= left - 1) {
            if (valid[__builtin_ctz(left)] == 0) {
                digit = __builtin_ctz(left);
                return false;
            }
        }
    }
    return true;
}

