// The matching of one unit's cells to digits, in three parts: a first matching (the needed
// digits placed first), the steps along which a matched digit can change places, and the
// candidates that lie on such a change.

#include "engine/unit_matching.h"

namespace {

// Bipartite matching on bit masks, nine vertices a side: edges[i] holds the right vertices of
// left vertex i, leftOf[j] the left vertex matched to right vertex j, or -1. Finds a path that
// gives `left` a partner, moving earlier partners along; `seen` keeps the right vertices tried.
bool Augment(const unsigned edges[9], int left, unsigned& seen, int leftOf[9])
{
    for (unsigned right = edges[left] & ~seen; right; right &= right - 1) {
        const int r = __builtin_ctz(right);
        if (seen & (1u << r))
            continue;
        seen |= 1u << r;
        if (leftOf[r] < 0 || Augment(edges, leftOf[r], seen, leftOf)) {
            leftOf[r] = left;
            return true;
        }
    }
    return false;
}

// Right vertex `right`'s left vertices.
unsigned Transposed(const unsigned edges[9], int right)
{
    unsigned column = 0;
    for (int left = 0; left < 9; ++left)
        column |= ((edges[left] >> right) & 1u) << left;
    return column;
}

// A matching that gives every open cell a digit and every needed digit a cell: cellOfDigit[d] is
// the cell of digit d, or -1. The needed digits get cells first, and the augmenting paths from
// the cells keep them matched; without any, each cell first takes its lowest digit still free,
// and paths move earlier partners only when that fails. False when there is no such matching.
bool MatchCells(const unsigned edges[9], unsigned needed, int cellOfDigit[9])
{
    for (int d = 0; d < 9; ++d)
        cellOfDigit[d] = -1;
    unsigned waiting = 0;
    if (needed != 0) {
        unsigned places[9];
        for (int d = 0; d < 9; ++d)
            places[d] = Transposed(edges, d);
        int digitOf[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
        for (unsigned left = needed; left; left &= left - 1) {
            unsigned tried = 0;
            if (!Augment(places, __builtin_ctz(left), tried, digitOf))
                return false;
        }
        for (int k = 0; k < 9; ++k) {
            if (digitOf[k] >= 0)
                cellOfDigit[digitOf[k]] = k;
            else if (edges[k])
                waiting |= 1u << k;
        }
    } else {
        unsigned taken = 0;
        for (int k = 0; k < 9; ++k) {
            const unsigned left = edges[k] & ~taken;
            if (left) {
                taken |= left & (0u - left);
                cellOfDigit[__builtin_ctz(left)] = k;
            } else if (edges[k]) {
                waiting |= 1u << k;
            }
        }
    }
    for (; waiting; waiting &= waiting - 1) {
        unsigned tried = 0;
        if (!Augment(edges, __builtin_ctz(waiting), tried, cellOfDigit))
            return false;
    }
    return true;
}

// next[d]: the digits one alternating step leads to from digit d. From d the step goes to any
// cell that could take d instead of its own digit, and on to that cell's digit. The digits left
// out of the matching can change places with any the unit may leave out instead: as if extra
// cells held them that take any digit not needed.
void AlternatingSteps(const unsigned edges[9], unsigned needed, const int digitOfCell[9],
                      unsigned matched, unsigned next[9])
{
    for (int d = 0; d < 9; ++d)
        next[d] = 0;
    for (int k = 0; k < 9; ++k) {
        if (edges[k] == 0)
            continue;
        for (unsigned from = edges[k] & ~(1u << digitOfCell[k]); from; from &= from - 1)
            next[__builtin_ctz(from)] |= 1u << digitOfCell[k];
    }
    unsigned used = 0;
    for (int k = 0; k < 9; ++k)
        used |= edges[k];
    if (used & ~matched)
        for (unsigned may = used & ~needed; may; may &= may - 1)
            next[__builtin_ctz(may)] |= used & ~matched;
}

// Turns next[d] into every digit reachable from d in one step or more (Warshall's closure on
// nine bit masks): one pass answers the question for all cells at once.
void CloseSteps(unsigned next[9])
{
    for (int via = 0; via < 9; ++via)
        for (int d = 0; d < 9; ++d)
            if (next[d] & (1u << via))
                next[d] |= next[via];
}

} // namespace

bool KeepMatchableDigits(unsigned edges[9], unsigned needed)
{
    int cellOfDigit[9];
    if (!MatchCells(edges, needed, cellOfDigit))
        return false;
    int digitOfCell[9] = {};
    unsigned matched = 0;
    for (int d = 0; d < 9; ++d) {
        if (cellOfDigit[d] >= 0) {
            digitOfCell[cellOfDigit[d]] = d;
            matched |= 1u << d;
        }
    }
    unsigned next[9];
    AlternatingSteps(edges, needed, digitOfCell, matched, next);
    CloseSteps(next);
    // Another digit than the cell's own must lie on a cycle through it.
    for (int k = 0; k < 9; ++k) {
        if (edges[k] == 0)
            continue;
        const int own = digitOfCell[k];
        edges[k] &= (1u << own) | next[own];
    }
    return true;
}
