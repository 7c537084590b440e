#pragma once

// The fast grid of the exact search, for standard boards (see exact_search.cpp for when).

#include "engine/search_outcome.h"

#include <cstdint>

// A standard board (every empty cell open, no digit repeated) as the places each digit can still
// take: per digit and band of three rows, 27 bits, nine per row. Placing a digit, finding singles
// and the box-line interactions inside a band are then a few masks and table lookups each.
class BandGrid
{
public:
    // False when propagation already finds the board without completion.
    bool Load(const int board[9][9]) { return LoadGivens(board) && Propagate(); }
    // The givens alone, on a board of values 0..9; false when a digit repeats in a unit.
    // Propagate() must follow before any other use.
    bool LoadGivens(const int board[9][9]);
    // Singles and band filters until nothing changes; false on a contradiction.
    bool Propagate();
    bool Place(int cell, int digit);
    bool Eliminate(int cell, int digit);
    // The open cell takes the digit a known completion has there; what follows from it waits
    // for the next Propagate().
    void Assume(int cell, int digit);

    // Candidates of an open cell, bit d - 1 for digit d; 0 once decided.
    unsigned Candidates(int cell) const;

    // Counts completions up to `limit`, branching on at most `branches` cells; the first one
    // found goes to `solution` (all 81 values). kCountGaveUp when the branches ran out first.
    int CountSolutions(int limit, long branches, int solution[81]) const;
    // The smallest completion in row-major order, found by branching on the first open cell:
    // kFound with it in `solution`, kNone, or kGaveUp after `budget` branches without either.
    SearchOutcome FindFirstInOrder(long budget, int solution[81]) const;

    // How Propagate runs: the portable code, or the same rules on all nine digits of a band at
    // once in vector lanes (band_lanes.h). Every path reaches the same state. The fastest one the
    // processor has is chosen when the program starts.
    enum class Path { kPortable, kAvx2, kAvx512 };
    static bool Runs(Path path);
    static Path CurrentPath();
    // For tests and the benchmark; false, with the path unchanged, when the processor lacks it.
    static bool UsePath(Path path);
    static const char* PathName(Path path);

    // The same places, copies of them as last propagated, and open cells: for tests of the paths.
    bool SameState(const BandGrid& other) const;

private:
    // What one step of propagation did.
    enum class Step { kContradiction, kUnchanged, kChanged };

    // Digit of a given or decided cell, 0 while open.
    int Value(int cell) const;
    void Assign(int digit, int band, uint32_t bit);
    unsigned ChangedDigits() const;
    bool PropagatePortable();
    Step UpdateDigit(int digit);
    Step AssignNakedSingles();
    bool PickCell(int& band, uint32_t& bit) const;
    void Search(int limit, int& found, int solution[81], long& nodesLeft);
    SearchOutcome SearchInOrder(long& budget, int solution[81]);
    void WriteSolution(int solution[81]) const;
    // Digits that can still go in the cell `bit` of `band`, bit d for digit d + 1.
    unsigned DigitsAt(int band, uint32_t bit) const
    {
        unsigned digits = 0;
        for (int d = 0; d < 9; ++d)
            if (m_places[3 * d + band] & bit)
                digits |= 1u << d;
        return digits;
    }

    uint32_t m_places[27];    // [3 * digit + band]: cells of the band where the digit can go
    uint32_t m_checked[27];   // m_places as it was when the digit was last propagated
    uint32_t m_open[3];       // cells of each band without a digit
};
