#pragma once

// The grid of the exact search for any board, and the backstop of the fast one (see
// exact_search.cpp for when).

#include "engine/search_limits.h"
#include "engine/search_outcome.h"

#include <cstdint>

// How often each unit, and each digit's count across units, has refuted a branch during one
// exact search. Every copy of a grid shares one, so that each later branching, in the same
// feasibility search or the next one, starts where the board is hardest.
struct ConflictWeights
{
    unsigned unit[27] = {};
    unsigned digit[9] = {};
};

// A board as candidate sets per cell, for any board the solver may be handed: the open cells are
// the empty ones from the start index on; every digit on the board, conflicting ones included,
// rules its value out in its row, column and box. Units with holes (empty cells before the start)
// or repeated digits need not hold every digit.
class CellGrid
{
public:
    // False when the board has no completion that propagation alone can see. The grid and its
    // copies count their conflicts in `weights`, which must outlive them.
    bool Load(const int board[9][9], int start, ConflictWeights& weights);
    bool Place(int cell, int digit);
    bool Eliminate(int cell, int digit);
    // The open cell takes the digit a known completion has there; what follows from it waits
    // for the next Propagate().
    void Assume(int cell, int digit);
    // Singles and matchings until nothing changes; false on a contradiction.
    bool Propagate();

    // Candidates of an undecided open cell, bit d - 1 for digit d; 0 otherwise.
    unsigned Candidates(int cell) const { return m_cand[cell]; }

    // Counts completions up to `limit` in runs of growing size, giving up before a run of more than
    // `branches` nodes; the first one found goes to `solution` (all 81 values). kCountGaveUp when
    // it gave up; the next count of this grid then carries on with the run it stopped before.
    int CountSolutions(int limit, long branches, int solution[81]) const;
    // The smallest completion in row-major order, found by branching on the first open cell:
    // kFound with it in `solution`, kNone, or kGaveUp after `budget` digits failed without either.
    SearchOutcome FindFirstInOrder(long budget, int solution[81]) const;

private:
    // The verbs that change candidates, from the one every change goes through to the public ones:
    //   Restrict(cell, cand)  the cell's candidates become `cand`, a subset; marks the units,
    //                         digits, stacks and bands that propagation must look at again
    //   Decide(cell, bit)     the cell takes the digit; its peers lose it in Propagate
    //   Narrow(cell, cand)    Restrict, or Decide when one candidate is left
    //   Strike(cell, bit)     takes one digit away through Narrow; false when none would be left
    //   Need(unit, bit)       a slack unit must take the digit all the same (no candidate changes,
    //                         but its matching and its stack and band must look again)
    //   Place, Eliminate      Decide or take one digit away, then Propagate
    //   Assume                Decide, and leave Propagate to the caller
    void Restrict(int cell, unsigned cand);
    void Decide(int cell, unsigned bit);
    void Narrow(int cell, unsigned cand);
    bool Strike(int cell, unsigned bit);
    void Need(int unit, unsigned bit);
    unsigned MustTake(int unit) const;
    bool NarrowToMatchings(int unit);
    bool ShareOutDigitCounts();
    bool DigitsFitAcrossUnits();
    bool FitDigitsInStacksAndBands();
    void Search(int limit, int& found, int solution[81], long& nodesLeft) const;
    SearchOutcome SearchInOrder(long& budget, int solution[81]);
    void WriteSolution(int solution[81]) const;

    // Bit layout. Cells are 0-80 row by row; units 0-8 are the rows, 9-17 the columns, 18-26 the
    // boxes, row by row; digit d is bit d - 1 of a digit mask.
    //
    //   m_cand[cell], m_held[unit], m_needed[unit]   bit 8 ... bit 0  =  digit 9 ... digit 1
    //   m_places[d - 1][row]                          bit 8 ... bit 0  =  column 8 ... column 0
    //   m_tightUnits, m_dirtyUnits    bits 26-18: boxes | bits 17-9: columns | bits 8-0: rows
    //   m_dirtyDigits                 a digit mask
    //   m_dirtyViews                  bits 5-3: bands 2-0 | bits 2-0: stacks 2-0
    //
    //            stack 0    stack 1    stack 2
    //   band 0   box 18     box 19     box 20      rows 0-2
    //   band 1   box 21     box 22     box 23      rows 3-5
    //   band 2   box 24     box 25     box 26      rows 6-8
    //            cols 0-2   cols 3-5   cols 6-8
    uint8_t m_value[81];      // digit of a given or decided cell, 0 otherwise
    uint16_t m_cand[81];      // candidates of an undecided open cell, 0 otherwise
    uint16_t m_places[9][9];  // m_places[d - 1][r]: columns of row r where d is a candidate
    uint16_t m_held[27];      // digits of the unit's givens and decided cells
    uint16_t m_needed[27];    // digits a slack unit must take all the same, found by counting
    uint8_t m_pending[81];    // decided open cells whose digit is not yet taken from their peers
    int m_pendingCount;
    // Units that must hold every digit they miss: as many open cells as missing digits. Deciding
    // a cell takes one of each, so this stays as Load finds it.
    uint32_t m_tightUnits;
    // What changed since the matchings last looked: units whose cells lost candidates, digits
    // that lost places.
    uint32_t m_dirtyUnits;
    uint16_t m_dirtyDigits;
    uint8_t m_dirtyViews;     // stacks (bits 0-2) and bands (3-5) whose candidates changed
    ConflictWeights* m_weights;
    // Nodes of the next run of the count: the first one, or the one a count that gave up stopped
    // before.
    mutable long m_nextRunNodes = kCellFirstRunNodes;
};
