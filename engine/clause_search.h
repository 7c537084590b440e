#pragma once

// Clause learning over one yes/no question per open cell and candidate digit. The band grid asks
// it, within a few hundred conflicts, about what it gives up on a standard board, before the cell
// grid; on a board with holes or repeated digits it takes turns with the cell grid. The band
// grid's count gets lost in a subtree that fewest candidates keeps entering; the cell grid's
// counts learn only which units are hard, and its descent asks question after question, each from
// nothing. Here every contradiction found becomes a clause that stays for all the questions of one
// board, and each unit with few spare digits gets clauses that count them: on a standard board a
// clause per digit, and where a unit has up to three more candidates than open cells, one for each
// set of digits one more than that, of which one must be placed. It has no matchings, though: some
// contradictions that the cell grid sees at once take it a proof of thousands of conflicts, so it
// gets a budget wherever it runs.

#include "engine/smallest_completion.h"

#include <memory>

// Whether the empty cells from `start` on have any completion: kFound, kNone, or kGaveUp after
// `conflicts` conflicts. `start` is clamped to 0-81.
SearchOutcome HasCompletionByClauses(const int board[9][9], int start, long conflicts);

class ClauseSearch;

// The search for the smallest completion in row-major order of the empty cells from `start` on, as
// FindSmallestCompletion defines it, for any board, in turns: each turn carries it on within a
// budget, keeping what it learned, and may take over a descent that another grid carried on in
// between. `start` is clamped to 0-81.
class ClauseDescent
{
public:
    ClauseDescent(const int board[9][9], int start);
    ~ClauseDescent();
    ClauseDescent(const ClauseDescent&) = delete;
    ClauseDescent& operator=(const ClauseDescent&) = delete;

    // Within `conflicts` more conflicts and `steps` more steps of propagation (a clause or literal
    // looked at, which unlike a conflict costs about the same time all along): kFound with the
    // smallest completion in stop.solution, kNone, or kGaveUp with `stop` where the descent stands
    // (stop.cell -1 while no completion is known). A `stop` that another grid's descent moved on
    // since is carried on from there.
    SearchOutcome Continue(DescentStop& stop, long conflicts, long steps = kUnlimited);

private:
    std::unique_ptr<ClauseSearch> m_search;
    int m_start;
    int m_board[81];
    bool m_satisfiable;
    // Open cells before this one are facts of the formula.
    int m_settled = 0;
};

// The same without a limit: true with the completion written into the board, or false. For tests
// and benchmarks.
bool FindSmallestByClauses(int board[9][9], int start);

// A descent of another grid carried on from where it stopped (`stop`, see DescentStop): the open
// cells before stop.cell keep stop.solution's digits, and the rest of the board gets the smallest
// completion under them, written into the board, and true. False when `conflicts` ran out first,
// with the board unchanged and `stop` moved on to where this descent stopped.
bool FinishDescentByClauses(int board[9][9], int start, DescentStop& stop, long conflicts);
