#pragma once

// Every limit of the engine's searches, with its unit and the reason for its value, in the
// order the searches run (docs/search.md draws the plan). A new limit gets its line here.

#include <climits>

// No limit: a count that never gives up.
constexpr long kUnlimited = LONG_MAX;

// SolveFrom's literal row-major search. Unit: placements (digits written, taken back ones
// included). At about 60 ns a placement the literal part of a call stays near 0.3 ms, far above
// the 391 placements of the empty board, so that board runs the literal path.
constexpr long kDefaultPlacementBudget = 5000;

// The band grid (standard boards), in row-major order first. Unit: branches (digits tried on a
// cell with more than one candidate). Most boards of every public list, the hardest included,
// finish within this, and there it costs far fewer instructions than the count.
constexpr long kBandInOrderBranches = 1024;
// The same search on a board with one more digit during the descent. Unit: branches. When it
// finishes, its completion is the answer, so the descent ends there; nearly every question of
// the descent has a completion, and few need more.
constexpr long kBandTrialInOrderBranches = 64;

// The band grid's count to two. Unit: branches. Beyond this the whole question goes to the cell
// grid, whose branching follows the conflicts: a board without solution whose contradiction the
// fewest-candidates branching keeps missing took the band grid 10,000 branches and 6 ms, the cell
// grid 31. No board of the public lists needs more than 1,700; every branch spent before giving up
// is lost, so the limit stays close above that.
constexpr long kBandCountBranches = 2048;
// A count of one descent trial on the band grid. Unit: branches. On sparse boards such a count can
// take a thousand branches where the cell grid needs a few dozen, so it gives up sooner. On the
// public lists with givens taken away no trial's count comes near this; at 256, random consistent
// boards whose trials the cell grid answers slowly turned up at 3-20 ms.
constexpr long kBandTrialCountBranches = 512;

// The cell grid (any other board, and the band grid's hand-off), in row-major order. Unit: failed
// digits (a digit tried on a cell whose propagation fails), as a sparse board branches at nearly
// every cell and fails at few. On the whole board it is a dive that stops at its first dead end:
// it answers most boards outright, and a dead end it meets teaches the conflict weights little.
constexpr long kCellInOrderFailures = 0;
// The same search on a trial of the descent. Unit: failed digits. A trial that finds the answer
// usually runs straight to it, or after a few dead ends that propagation finds at once; a trial
// it does not answer goes, with the rest of the descent, to the clause search. Each failed digit
// costs a dive of tens of placements (about 20 us): at 300, boards found by a hunt for slow ones
// (repeated digits, holes, or consistent and sparse) spent 5 ms on each of several trials that
// gave up, up to 57 ms a board.
constexpr long kCellTrialInOrderFailures = 5;
// The count of a trial on the cell grid. Unit: nodes; none, as a trial the search in row-major
// order does not answer is the clause search's. On the boards with many repeated digits that the
// hunts found, one trial's count took from 10 to 17,000 nodes (up to 88 ms) at 20-30 us a node,
// and with one run of 256 nodes a trial those boards took 30 ms where without one they take 10.
constexpr long kCellTrialCountNodes = 0;

// The cell grid's count to two, in runs from kCellFirstRunNodes, each with twice the nodes of the
// one before; past this limit the clause search answers the whole question. Unit: nodes of the
// largest run. Only a few boards get that far; the count answers most of them in a few dozen
// nodes, while a board without completion took a thousand nodes (100 ms) where the clause search
// needs 2 ms, so the count gets one run.
constexpr long kCellCountNodes = 256;
// Nodes (calls of the search) of the first run of a count on the cell grid. A poor early branch
// can hide a dead subtree of millions of nodes; the conflicts counted in a run that got lost
// there lead the next run past it.
constexpr long kCellFirstRunNodes = 256;

// One digit's place search inside the cell grid's propagation. Unit: steps (units tried). It is a
// quick refutation, not a proof: past this it answers "possible" and the main search decides.
constexpr int kPatternSearchSteps = 64;

// The clause search (clause_search.cpp), the backstop where the cell grid's searches get lost.
// Conflicts before its first restart, the unit of the Luby sequence of restarts: a restart keeps
// what was learned and lets the busiest variables lead again. Unit: conflicts.
constexpr long kClauseRestartConflicts = 64;
// Learned clauses kept before the half that spans the most decision levels is forgotten; the
// limit grows by half each time. Unit: clauses. Each one costs its watching in propagation.
constexpr int kClauseFirstLearnedLimit = 2000;
