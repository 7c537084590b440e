// Clause learning for the smallest completion (clause_search.h says why).
//
// The formula: variable 9 * cell + digit - 1 says "the open cell holds the digit". Stored
// clauses: each open cell holds one of its candidates; each unit whose open cells have s more
// candidate digits between them than there are cells (s up to kClauseCountedSlack) holds one of
// every s + 1 of those digits, which for s = 0 is each of them. Never stored: no cell holds
// two digits and no two peers one digit; a digit taking a cell strikes the cell's other digits and
// the digit from its peers in the propagation's own loop. Givens only take candidates away, and
// cells that are not open have none.
//
// The search: unit propagation with two watched literals per stored clause; each conflict
// analysed back to its first unique implication point and learned; branching on the most active
// variable, always placing its digit (a digit in a cell strikes up to 28 others, a digit struck
// one); restarts on the Luby sequence; the learned clauses halved, by the decision levels they
// span, when they pile up.
//
// The smallest completion: a first model S, then for each open cell in row-major order each
// candidate below S's digit there, ascending, as an assumption. The first digit with a model
// becomes the cell's and that model S; a digit without one becomes a fact "not this digit". The
// cell's digit then becomes a fact too. Facts only add to the formula, so every clause learned for
// one question stays true for all the later ones.

#include "engine/clause_search.h"

#include "engine/search_limits.h"
#include "engine/sudoku_units.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kVars = 729;
// How fast the activity of variables fades: each conflict makes the next bump this much larger.
// On boards of a hunt for slow ones, 0.9 took about as few conflicts as anything from 0.8 to 0.95.
constexpr double kActivityDecay = 0.9;

// A literal is 2 * variable, plus 1 when negated.
using Lit = int;
constexpr Lit kNoLit = -1;
int VarOf(Lit lit) { return lit >> 1; }
Lit Negated(Lit lit) { return lit ^ 1; }
Lit Holds(int cell, int digit) { return 2 * (9 * cell + digit - 1); }

// A clause's literals lie in one array for all clauses, from `begin` on.
struct Clause
{
    int begin;
    int size;
    int levels;   // decision levels among its literals when learned; 0 for the formula's own
    bool learned;
    bool deleted;
};

// A clause watching a literal, with another of its literals: when that one is true, the clause
// is satisfied and its literals need not be read.
struct Watch
{
    int clause;
    Lit blocker;
};

} // namespace

class ClauseSearch
{
public:
    // False when the board has no completion that the formula's facts alone rule out.
    bool Load(const int board[9][9], int start);
    // A model, with `assumption` true unless it is kNoLit: kFound with it in `solution` (the open
    // cells' digits), kNone, or kGaveUp once `conflictsLeft` conflicts or the steps ran out.
    SearchOutcome Solve(Lit assumption, long& conflictsLeft, int solution[81]);
    // Steps left to all later Solve calls: a clause looked at, or a literal, in propagation. What a
    // conflict costs grows with the clauses learned; a step's cost stays about the same.
    void SetSteps(long steps) { m_stepsLeft = steps; }
    // `lit` holds from now on; the formula stays satisfiable (a known model has it).
    void AddFact(Lit lit);
    bool IsFact(Lit lit) const { return Value(lit) > 0 && m_level[VarOf(lit)] == 0; }
    bool IsOpen(int cell) const { return m_open[cell]; }

private:
    int Value(Lit lit) const { return (lit & 1) ? -m_value[VarOf(lit)] : m_value[VarOf(lit)]; }
    void Assign(Lit lit, int reason);
    bool AddClause(const std::vector<Lit>& lits);
    bool AddUnitCounts(int unit);
    bool AddTwinLineOrder(const int board[9][9]);
    int Store(const std::vector<Lit>& lits, int levels, bool learned);
    Lit* Lits(int clause) { return m_lits.data() + m_clauses[clause].begin; }
    const Lit* Lits(int clause) const { return m_lits.data() + m_clauses[clause].begin; }
    bool Propagate();
    bool StrikeIfFalse(Lit cause, Lit struck);
    int Analyze();
    bool Redundant(Lit lit) const;
    void Backtrack(int level);
    Lit PickBranch();
    void Bump(int var);
    void HeapUp(int i);
    void HeapDown(int i);
    void HeapPush(int var);
    int HeapPop();
    void ForgetHalf();

    bool m_open[81] = {};
    int m_peers[81][20];
    int m_peerCount[81] = {};

    int8_t m_value[kVars] = {}; // 1 true, -1 false, 0 unassigned
    int m_level[kVars] = {};
    // The clause that implied the variable, or -2 - l for a peer or cell rule implied by literal
    // l, or -1 for a branch or a fact.
    int m_reason[kVars] = {};
    std::vector<Lit> m_trail;
    std::vector<int> m_levelStart;
    size_t m_propagated = 0;
    long m_stepsLeft = kUnlimited;

    std::vector<Clause> m_clauses;
    std::vector<Lit> m_lits;
    std::vector<Watch> m_watches[2 * kVars];
    int m_learnedCount = 0;
    int m_learnedLimit = kClauseFirstLearnedLimit;

    std::vector<Lit> m_conflict;
    std::vector<Lit> m_learned;
    std::vector<char> m_seen = std::vector<char>(kVars, 0);

    double m_activity[kVars] = {};
    double m_bump = 1.0;
    std::vector<int> m_heap;
    int m_heapIndex[kVars];
};

bool ClauseSearch::Load(const int board[9][9], int start)
{
    const SudokuUnits& units = Units();
    unsigned held[27] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int v = board[cell / 9][cell % 9];
        m_open[cell] = v == 0 && cell >= start;
        if (v != 0)
            for (int unit : units.unitsOf[cell])
                held[unit] |= 1u << (v - 1);
    }
    for (int var = 0; var < kVars; ++var) {
        m_value[var] = -1;
        m_heapIndex[var] = -1;
        m_reason[var] = -1;
    }
    for (int cell = 0; cell < 81; ++cell) {
        if (!m_open[cell])
            continue;
        for (int other : units.peers[cell])
            if (m_open[other])
                m_peers[cell][m_peerCount[cell]++] = other;
        const unsigned cand =
            ~(held[units.unitsOf[cell][0]] | held[units.unitsOf[cell][1]] |
              held[units.unitsOf[cell][2]]) & 0x1ffu;
        std::vector<Lit> some;
        for (int d = 1; d <= 9; ++d) {
            if (!(cand & (1u << (d - 1))))
                continue;
            const int var = 9 * cell + d - 1;
            m_value[var] = 0;
            // Ties go to the first cell and the smallest digit, so the first branches read the
            // board in row-major order.
            m_activity[var] = (kVars - var) * 1e-9;
            some.push_back(Holds(cell, d));
            HeapPush(var);
        }
        if (!AddClause(some))
            return false;
    }
    for (int unit = 0; unit < 27; ++unit)
        if (!AddUnitCounts(unit))
            return false;
    return AddTwinLineOrder(board) && Propagate();
}

// Two rows of a band, or two columns of a stack, that read the same along their length (open, a
// hole or the same given at each place) can be swapped in any completion to give another. In
// row-major order the pair first differs at the first line's first open cell, so the smallest
// completion has a smaller digit there than at its twin in the second line: one clause per digit
// of that cell. Whatever a question of the descent asks, the smallest completion meets these, so
// they never change an answer, and every proof among twin lines is made once, not twice.
bool ClauseSearch::AddTwinLineOrder(const int board[9][9])
{
    // Kind 0: rows, place i of line n is cell 9n + i; kind 1: columns, cell 9i + n.
    for (int kind = 0; kind < 2; ++kind) {
        const auto cellAt = [kind](int line, int i) { return kind == 0 ? 9 * line + i : 9 * i + line; };
        for (int first = 0; first < 9; ++first) {
            for (int second = first + 1; second < first / 3 * 3 + 3; ++second) {
                bool twins = true;
                int place = -1;
                for (int i = 0; i < 9 && twins; ++i) {
                    const int a = cellAt(first, i), b = cellAt(second, i);
                    twins = m_open[a] == m_open[b] && board[a / 9][a % 9] == board[b / 9][b % 9];
                    if (place < 0 && m_open[a])
                        place = i;
                }
                if (!twins || place < 0)
                    continue;
                const int a = cellAt(first, place), b = cellAt(second, place);
                std::vector<Lit> lits;
                for (int d = 1; d <= 9; ++d) {
                    if (m_value[9 * a + d - 1] < 0)
                        continue;
                    lits.assign(1, Negated(Holds(a, d)));
                    for (int e = d + 1; e <= 9; ++e)
                        if (m_value[9 * b + e - 1] >= 0)
                            lits.push_back(Holds(b, e));
                    if (!AddClause(lits))
                        return false;
                }
            }
        }
    }
    return true;
}

// A unit's open cells take distinct digits among the candidates they have between them: with
// `slack` more candidates than open cells, every slack + 1 of those digits has one placed, one
// clause each. Slack 0 is a unit that holds each of its candidates (every unit of a standard
// board). Resolution cannot count, so without these a proof that a few cells of a unit run short
// of digits takes it thousands of conflicts; units of more slack get none, as their subsets grow
// too many. False when the cells have fewer candidates than they need.
bool ClauseSearch::AddUnitCounts(int unit)
{
    const SudokuUnits& units = Units();
    unsigned digits = 0;
    int open = 0;
    for (int cell : units.cells[unit]) {
        if (!m_open[cell])
            continue;
        ++open;
        for (int d = 1; d <= 9; ++d)
            if (m_value[9 * cell + d - 1] >= 0)
                digits |= 1u << (d - 1);
    }
    const int slack = __builtin_popcount(digits) - open;
    if (open == 0 || slack > kClauseCountedSlack)
        return true;
    if (slack < 0)
        return false;
    std::vector<Lit> places;
    // Every subset of `digits` with slack + 1 members.
    for (unsigned subset = digits; subset; subset = (subset - 1) & digits) {
        if (__builtin_popcount(subset) != slack + 1)
            continue;
        places.clear();
        for (int cell : units.cells[unit])
            for (int d = 1; d <= 9; ++d)
                if ((subset & (1u << (d - 1))) && m_value[9 * cell + d - 1] >= 0)
                    places.push_back(Holds(cell, d));
        if (!AddClause(places))
            return false;
    }
    return true;
}

// A clause of the formula, before any propagation: false when it is empty or its one literal is
// already false.
bool ClauseSearch::AddClause(const std::vector<Lit>& lits)
{
    if (lits.empty())
        return false;
    if (lits.size() == 1) {
        if (Value(lits[0]) < 0)
            return false;
        if (Value(lits[0]) == 0)
            Assign(lits[0], -1);
        return true;
    }
    Store(lits, 0, false);
    return true;
}

// Stores a clause of two or more literals, watched by the first two; returns its index.
int ClauseSearch::Store(const std::vector<Lit>& lits, int levels, bool learned)
{
    const int index = static_cast<int>(m_clauses.size());
    m_clauses.push_back(Clause{static_cast<int>(m_lits.size()), static_cast<int>(lits.size()),
                               levels, learned, false});
    m_lits.insert(m_lits.end(), lits.begin(), lits.end());
    m_watches[lits[0]].push_back(Watch{index, lits[1]});
    m_watches[lits[1]].push_back(Watch{index, lits[0]});
    return index;
}

void ClauseSearch::Assign(Lit lit, int reason)
{
    const int var = VarOf(lit);
    m_value[var] = (lit & 1) ? -1 : 1;
    m_level[var] = static_cast<int>(m_levelStart.size());
    m_reason[var] = reason;
    m_trail.push_back(lit);
}

// The cell and peer rules: `cause` (a digit in a cell) makes `struck` false; false when it is
// already true.
bool ClauseSearch::StrikeIfFalse(Lit cause, Lit struck)
{
    const int value = Value(struck);
    if (value > 0) {
        m_conflict.assign({Negated(cause), Negated(struck)});
        return false;
    }
    if (value == 0)
        Assign(Negated(struck), -2 - cause);
    return true;
}

bool ClauseSearch::Propagate()
{
    while (m_propagated < m_trail.size()) {
        const Lit lit = m_trail[m_propagated++];
        if (!(lit & 1)) {
            const int cell = VarOf(lit) / 9;
            const int digit = VarOf(lit) % 9 + 1;
            for (int d = 1; d <= 9; ++d)
                if (d != digit && !StrikeIfFalse(lit, Holds(cell, d)))
                    return false;
            for (int k = 0; k < m_peerCount[cell]; ++k)
                if (!StrikeIfFalse(lit, Holds(m_peers[cell][k], digit)))
                    return false;
        }
        // Clauses watching the literal that just became false.
        const Lit gone = Negated(lit);
        std::vector<Watch>& watching = m_watches[gone];
        m_stepsLeft -= 1 + static_cast<long>(watching.size());
        size_t keep = 0;
        for (size_t i = 0; i < watching.size(); ++i) {
            const Watch watch = watching[i];
            if (Value(watch.blocker) > 0) {
                watching[keep++] = watch;
                continue;
            }
            const int index = watch.clause;
            Lit* c = Lits(index);
            const int size = m_clauses[index].size;
            if (c[0] == gone)
                std::swap(c[0], c[1]);
            if (Value(c[0]) > 0) {
                watching[keep++] = Watch{index, c[0]};
                continue;
            }
            bool moved = false;
            for (int k = 2; k < size; ++k) {
                if (Value(c[k]) >= 0) {
                    std::swap(c[1], c[k]);
                    m_watches[c[1]].push_back(Watch{index, c[0]});
                    moved = true;
                    break;
                }
            }
            if (moved)
                continue;
            watching[keep++] = Watch{index, c[0]};
            if (Value(c[0]) < 0) {
                m_conflict.assign(c, c + size);
                for (++i; i < watching.size(); ++i)
                    watching[keep++] = watching[i];
                watching.resize(keep);
                return false;
            }
            Assign(c[0], index);
        }
        watching.resize(keep);
    }
    return true;
}

// A literal of the learned clause that its other literals imply through its reason alone.
bool ClauseSearch::Redundant(Lit lit) const
{
    const int reason = m_reason[VarOf(lit)];
    if (reason == -1)
        return false;
    auto covered = [&](Lit other) {
        return m_seen[VarOf(other)] || m_level[VarOf(other)] == 0;
    };
    if (reason < -1)
        return covered(-2 - reason);
    const Lit* c = Lits(reason);
    for (int k = 0; k < m_clauses[reason].size; ++k)
        if (VarOf(c[k]) != VarOf(lit) && !covered(c[k]))
            return false;
    return true;
}

// Learns the first-unique-implication-point clause of m_conflict into m_learned, its asserting
// literal first and a literal of the level to go back to second; returns that level.
int ClauseSearch::Analyze()
{
    const int level = static_cast<int>(m_levelStart.size());
    m_learned.assign(1, kNoLit);
    int open = 0;
    auto visit = [&](Lit lit) {
        const int var = VarOf(lit);
        if (m_seen[var] || m_level[var] == 0)
            return;
        m_seen[var] = 1;
        Bump(var);
        if (m_level[var] == level)
            ++open;
        else
            m_learned.push_back(lit);
    };
    for (Lit lit : m_conflict)
        visit(lit);
    size_t index = m_trail.size();
    Lit uip;
    for (;;) {
        while (!m_seen[VarOf(m_trail[--index])]) {
        }
        uip = m_trail[index];
        m_seen[VarOf(uip)] = 0;
        if (--open == 0)
            break;
        const int reason = m_reason[VarOf(uip)];
        if (reason < -1) {
            visit(Negated(-2 - reason));
        } else {
            const Lit* c = Lits(reason);
            for (int k = 0; k < m_clauses[reason].size; ++k)
                if (VarOf(c[k]) != VarOf(uip))
                    visit(c[k]);
        }
    }
    m_learned[0] = Negated(uip);

    // The literals of lower levels stay marked for the redundancy test, and are cleared after.
    std::vector<Lit> marked(m_learned.begin() + 1, m_learned.end());
    size_t keep = 1;
    for (size_t i = 1; i < m_learned.size(); ++i)
        if (!Redundant(Negated(m_learned[i])))
            m_learned[keep++] = m_learned[i];
    m_learned.resize(keep);
    for (Lit lit : marked)
        m_seen[VarOf(lit)] = 0;

    int back = 0;
    for (size_t i = 1; i < m_learned.size(); ++i) {
        if (m_level[VarOf(m_learned[i])] > back) {
            back = m_level[VarOf(m_learned[i])];
            std::swap(m_learned[1], m_learned[i]);
        }
    }
    return back;
}

void ClauseSearch::Backtrack(int level)
{
    if (static_cast<int>(m_levelStart.size()) <= level)
        return;
    const size_t keep = m_levelStart[level];
    for (size_t i = m_trail.size(); i-- > keep;) {
        const Lit lit = m_trail[i];
        const int var = VarOf(lit);
        m_value[var] = 0;
        if (m_heapIndex[var] < 0)
            HeapPush(var);
    }
    m_trail.resize(keep);
    m_levelStart.resize(level);
    m_propagated = keep;
}

Lit ClauseSearch::PickBranch()
{
    while (!m_heap.empty()) {
        const int var = HeapPop();
        if (m_value[var] != 0)
            continue;
        return 2 * var;
    }
    return kNoLit;
}

void ClauseSearch::Bump(int var)
{
    m_activity[var] += m_bump;
    if (m_activity[var] > 1e100) {
        for (double& a : m_activity)
            a *= 1e-100;
        m_bump *= 1e-100;
    }
    if (m_heapIndex[var] >= 0)
        HeapUp(m_heapIndex[var]);
}

void ClauseSearch::HeapUp(int i)
{
    const int var = m_heap[i];
    while (i > 0) {
        const int parent = (i - 1) / 2;
        if (m_activity[m_heap[parent]] >= m_activity[var])
            break;
        m_heap[i] = m_heap[parent];
        m_heapIndex[m_heap[i]] = i;
        i = parent;
    }
    m_heap[i] = var;
    m_heapIndex[var] = i;
}

void ClauseSearch::HeapDown(int i)
{
    const int var = m_heap[i];
    const int size = static_cast<int>(m_heap.size());
    for (;;) {
        int child = 2 * i + 1;
        if (child >= size)
            break;
        if (child + 1 < size && m_activity[m_heap[child + 1]] > m_activity[m_heap[child]])
            ++child;
        if (m_activity[m_heap[child]] <= m_activity[var])
            break;
        m_heap[i] = m_heap[child];
        m_heapIndex[m_heap[i]] = i;
        i = child;
    }
    m_heap[i] = var;
    m_heapIndex[var] = i;
}

void ClauseSearch::HeapPush(int var)
{
    m_heap.push_back(var);
    HeapUp(static_cast<int>(m_heap.size()) - 1);
}

int ClauseSearch::HeapPop()
{
    const int top = m_heap[0];
    m_heapIndex[top] = -1;
    const int last = m_heap.back();
    m_heap.pop_back();
    if (!m_heap.empty()) {
        m_heap[0] = last;
        HeapDown(0);
    }
    return top;
}

// Called at level 0, where no clause is the reason of a literal the analysis reads: the half of
// the learned clauses that span the most decision levels goes, those of two levels or fewer stay.
void ClauseSearch::ForgetHalf()
{
    std::vector<int> learned;
    for (int i = 0; i < static_cast<int>(m_clauses.size()); ++i)
        if (m_clauses[i].learned && !m_clauses[i].deleted && m_clauses[i].levels > 2)
            learned.push_back(i);
    std::sort(learned.begin(), learned.end(), [&](int a, int b) {
        return m_clauses[a].levels > m_clauses[b].levels;
    });
    learned.resize(learned.size() / 2);
    for (int i : learned)
        m_clauses[i].deleted = true;
    m_learnedCount -= static_cast<int>(learned.size());
    for (std::vector<Watch>& watching : m_watches)
        watching.erase(std::remove_if(watching.begin(), watching.end(),
                                      [&](Watch w) { return m_clauses[w.clause].deleted; }),
                       watching.end());
    // The literals of the clauses left move together; their indexes stay.
    std::vector<Lit> kept;
    for (Clause& clause : m_clauses) {
        if (clause.deleted) {
            clause.size = 0;
            continue;
        }
        const int begin = static_cast<int>(kept.size());
        kept.insert(kept.end(), m_lits.begin() + clause.begin,
                    m_lits.begin() + clause.begin + clause.size);
        clause.begin = begin;
    }
    m_lits.swap(kept);
    m_learnedLimit += m_learnedLimit / 2;
}

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ...: the i-th restart's share of conflicts.
namespace {

long Luby(long i)
{
    long size = 1, power = 0;
    while (size < i + 1) {
        size = 2 * size + 1;
        ++power;
    }
    while (size - 1 != i) {
        size = (size - 1) / 2;
        --power;
        i %= size;
    }
    return 1L << power;
}

} // namespace

SearchOutcome ClauseSearch::Solve(Lit assumption, long& conflictsLeft, int solution[81])
{
    Backtrack(0);
    long restarts = 0;
    long restartLeft = kClauseRestartConflicts * Luby(restarts);
    for (;;) {
        if (!Propagate()) {
            if (m_levelStart.empty())
                return SearchOutcome::kNone;
            if (conflictsLeft == 0 || m_stepsLeft <= 0) {
                Backtrack(0);
                return SearchOutcome::kGaveUp;
            }
            --conflictsLeft;
            const int back = Analyze();
            Backtrack(back);
            if (m_learned.size() == 1) {
                Assign(m_learned[0], -1);
            } else {
                // A level is a branch that placed a digit, or the assumption: at most 82.
                std::bitset<128> levelsSeen;
                for (Lit lit : m_learned)
                    levelsSeen.set(m_level[VarOf(lit)]);
                const int levels = static_cast<int>(levelsSeen.count());
                ++m_learnedCount;
                Assign(m_learned[0], Store(m_learned, levels, true));
            }
            m_bump /= kActivityDecay;
            if (--restartLeft == 0) {
                Backtrack(0);
                restartLeft = kClauseRestartConflicts * Luby(++restarts);
                if (m_learnedCount > m_learnedLimit)
                    ForgetHalf();
            }
            continue;
        }
        if (m_levelStart.empty() && assumption != kNoLit && Value(assumption) <= 0) {
            if (Value(assumption) < 0)
                return SearchOutcome::kNone;
            m_levelStart.push_back(m_trail.size());
            Assign(assumption, -1);
            continue;
        }
        const Lit branch = PickBranch();
        if (branch != kNoLit && m_stepsLeft <= 0) {
            Backtrack(0);
            return SearchOutcome::kGaveUp;
        }
        if (branch == kNoLit) {
            for (int cell = 0; cell < 81; ++cell)
                if (m_open[cell])
                    for (int d = 1; d <= 9; ++d)
                        if (m_value[9 * cell + d - 1] > 0)
                            solution[cell] = d;
            return SearchOutcome::kFound;
        }
        m_levelStart.push_back(m_trail.size());
        Assign(branch, -1);
    }
}

void ClauseSearch::AddFact(Lit lit)
{
    Backtrack(0);
    if (Value(lit) == 0) {
        Assign(lit, -1);
        Propagate();
    }
}

namespace {

// With `solution` a completion whose open cells before `from` are facts already: the smallest
// one, cell by cell, or the cell where `conflictsLeft` ran out, with every open cell before it
// settled and `solution` a completion under them.
int DescendByClauses(ClauseSearch& search, int from, int solution[81], long& conflictsLeft)
{
    for (int cell = from; cell < 81; ++cell) {
        if (!search.IsOpen(cell))
            continue;
        for (int d = 1; d < solution[cell]; ++d) {
            const Lit lit = Holds(cell, d);
            if (search.IsFact(Negated(lit)))
                continue;
            const SearchOutcome outcome = search.Solve(lit, conflictsLeft, solution);
            if (outcome == SearchOutcome::kGaveUp)
                return cell;
            if (outcome == SearchOutcome::kFound)
                break;
            search.AddFact(Negated(lit));
        }
        search.AddFact(Holds(cell, solution[cell]));
    }
    return 81;
}

} // namespace

SearchOutcome HasCompletionByClauses(const int board[9][9], int start, long conflicts)
{
    ClauseSearch search;
    int solution[81];
    if (!search.Load(board, std::clamp(start, 0, 81)))
        return SearchOutcome::kNone;
    return search.Solve(kNoLit, conflicts, solution);
}

ClauseDescent::ClauseDescent(const int board[9][9], int start)
    : m_search(std::make_unique<ClauseSearch>()), m_start(std::clamp(start, 0, 81))
{
    m_satisfiable = m_search->Load(board, m_start);
    for (int n = 0; n < 81; ++n)
        m_board[n] = board[n / 9][n % 9];
}

ClauseDescent::~ClauseDescent() = default;

SearchOutcome ClauseDescent::Continue(DescentStop& stop, long conflicts, long steps)
{
    if (!m_satisfiable)
        return SearchOutcome::kNone;
    m_search->SetSteps(steps);
    if (stop.cell < 0) {
        const SearchOutcome outcome = m_search->Solve(kNoLit, conflicts, stop.solution);
        if (outcome == SearchOutcome::kNone)
            m_satisfiable = false;
        if (outcome != SearchOutcome::kFound)
            return outcome;
        for (int n = 0; n < 81; ++n)
            if (!m_search->IsOpen(n))
                stop.solution[n] = m_board[n];
        stop.cell = m_start;
    }
    // What another grid's descent settled since this one stopped.
    for (int cell = m_settled; cell < stop.cell; ++cell)
        if (m_search->IsOpen(cell))
            m_search->AddFact(Holds(cell, stop.solution[cell]));
    stop.cell = DescendByClauses(*m_search, stop.cell, stop.solution, conflicts);
    m_settled = stop.cell;
    return stop.cell < 81 ? SearchOutcome::kGaveUp : SearchOutcome::kFound;
}

bool FindSmallestByClauses(int board[9][9], int start)
{
    ClauseDescent descent(board, start);
    DescentStop stop;
    if (descent.Continue(stop, kUnlimited) != SearchOutcome::kFound)
        return false;
    FillEmptyCells(board, stop.solution, start);
    return true;
}

bool FinishDescentByClauses(int board[9][9], int start, DescentStop& stop, long conflicts)
{
    int settled[9][9];
    SettledBoard(board, start, stop, settled);
    // The known completion completes these givens, so the formula is satisfiable.
    ClauseDescent descent(settled, start);
    if (descent.Continue(stop, conflicts) != SearchOutcome::kFound)
        return false;
    FillEmptyCells(board, stop.solution, start);
    return true;
}
