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
// The same search on a trial of the descent, in its first round. Unit: failed digits. A trial
// that finds the answer usually runs straight to it, or after a few dead ends that propagation
// finds at once. Each failed digit costs a dive of tens of placements (about 20 us), while the
// trial's count usually answers in 0.1-0.5 ms: at 300, boards found by a hunt for slow ones
// (repeated digits, holes, or consistent and sparse) spent 5 ms on each of several trials that
// gave up, up to 57 ms a board. At 5 the slowest such board took 4 ms; sparse boards with holes
// then ask a question per cell or two, each improving the known completion a little.
constexpr long kCellTrialInOrderFailures = 5;
// Rounds of a trial on the cell grid: the search in row-major order and one run of the count take
// turns, each round with four times the failed digits and twice the nodes of the one before,
// until one answers. Unit: rounds; there is no last one, as the cell grid is the final backstop.
// On boards with many repeated digits one trial's count took 17,000 nodes (88 ms) where the
// search in row-major order refuted it in 0.3 ms, and on others the other way round; taking turns
// with both budgets doubled, a hunt's slowest boards went from 157 to 14 ms, and the slowest
// boards overall from 157 to 70 ms. The next hunt found 250 ms where the search in row-major
// order fell behind; with its budget growing four times a round, 63 ms. Sixteen times brought
// another hunt's 130 ms to 52, but the hunt after found 1.3 s where that search never answers
// and its rounds grew too fast (135 ms at four times).
constexpr int kCellTrialRounds = INT_MAX;

// The cell grid's count runs again and again, each run with twice the nodes of the one before,
// until a run finishes; there is no last run, as the cell grid is the final backstop. Unit: nodes
// (calls of the search) of the first run, and of a descent trial's count in its first round. A
// poor early branch can hide a dead subtree of millions of nodes; the conflicts counted in a run
// that got lost there lead the next run past it.
constexpr long kCellFirstRunNodes = 256;

// The most a unit's or a digit's conflicts weigh when a count of the cell grid starts, the
// conflicts of the questions before it scaled down to that. Unit: conflicts, against a branch's
// 2-9 alternatives. The descent asks one question after another, and each count learns where its
// own question is hard; carried over in full, the conflicts of one question led the count of the
// next into units where it had none: boards with many repeated digits found by a hunt took one
// count 10,000 nodes (77 ms) that from nothing took 10. Kept as ties broken, they still lead
// where they help: at 4 the hunt's slowest boards went from 170 to 44 ms and nothing else slowed.
constexpr unsigned kCountStartWeight = 4;

// One digit's place search inside the cell grid's propagation. Unit: steps (units tried). It is a
// quick refutation, not a proof: past this it answers "possible" and the main search decides.
constexpr int kPatternSearchSteps = 64;

// The clause search (clause_search.cpp), which the band grid asks first about what it gives up,
// before the cell grid. Its look at a board whose count to two gave up: whether there is any
// completion. Unit: conflicts. On consistent boards found by a hunt it refuted those without
// completion in under 100 conflicts (0.3 ms) where the cell grid took 8-12 ms, while on others,
// sparse and with many completions, it needed thousands (50 ms) where the cell grid took 1.5 ms:
// a short look costs the latter about 1 ms.
constexpr long kClauseLookConflicts = 128;
// Its descent from where the band grid's stopped, before the cell grid carries it on from where
// this one stops. Unit: conflicts, for the whole descent. A hunt's consistent boards from cell 0
// took it 1.2-2 ms where the cell grid took 7-11; at 2,048 one board spent 20 ms before handing
// over, at 256 3 ms.
constexpr long kClauseDescentConflicts = 256;
// A board with holes or repeated digits that the cell grid's dive did not answer: the clause search
// and the cell grid take turns, each budget doubled every round. The clause search's in its first
// round. Unit: steps of its propagation (a clause or literal looked at), 30-60 a microsecond, so
// about the 6 ms of the cell grid's first round. Counted in conflicts instead, its turns took 4-19
// times as long as the cell grid's, as each conflict grew dearer with the clauses learned, and a
// hunt found boards of 2.1 s that the cell grid alone finishes in 98 ms. In steps, the slowest
// boards of three hunts took 17-108 ms; at four times as many, 45-190 ms.
constexpr long kIrregularClauseSteps = 250000;
// The cell grid's in its first round. Unit: nodes of its count to two (about 25 us each); a descent
// trial gets one round more each time, and where the clause search moved no further the trial
// carries on at its next round.
constexpr long kIrregularCellNodes = 256;

// Units of the clause search's formula that get counting clauses: up to this many more candidate
// digits than open cells. Unit: digits. A unit of slack s gets a clause per s + 1 of its digits, up
// to 36 at slack 1, 84 at 2 and 126 at 3. A board of a hunt for slow ones without completion took
// the clause search 318 ms without them and 0.6 ms with slack 1; the slowest board with holes or
// repeats of bench/solve_from.txt took it 30 ms at 1, 28 ms at 2 and 7 ms at 3 or 4.
constexpr int kClauseCountedSlack = 3;
// Conflicts before its first restart, the unit of the Luby sequence of restarts: a restart keeps
// what was learned and lets the busiest variables lead again. Unit: conflicts.
constexpr long kClauseRestartConflicts = 64;
// Learned clauses kept before the half that spans the most decision levels is forgotten; the
// limit grows by half each time. Unit: clauses. Each one costs its watching in propagation.
constexpr int kClauseFirstLearnedLimit = 2000;
