// The cell grid: loading a board, the verbs that change candidates (listed in cell_grid.h),
// propagation in its four steps, and the two searches, the count that branches where conflicts
// were seen and the search in row-major order. The matching of a unit is in unit_matching.cpp,
// the stack and band tables in stack_band_patterns.cpp, the place search of one digit across all
// units in digit_pattern.cpp.

#include "engine/cell_grid.h"

#include "engine/digit_bits.h"
#include "engine/digit_pattern.h"
#include "engine/search_limits.h"
#include "engine/stack_band_patterns.h"
#include "engine/sudoku_units.h"
#include "engine/unit_matching.h"

namespace {

// The unit that two peers share, the first of row, column and box.
int SharedUnit(int cell, int peer)
{
    if (cell / 9 == peer / 9)
        return cell / 9;
    if (cell % 9 == peer % 9)
        return 9 + cell % 9;
    return 18 + (cell / 27) * 3 + (cell % 9) / 3;
}

} // namespace

bool CellGrid::Load(const int board[9][9], int start, ConflictWeights& weights)
{
    const SudokuUnits& units = Units();
    m_pendingCount = 0;
    m_weights = &weights;
    for (int cell = 0; cell < 81; ++cell) {
        const int v = board[cell / 9][cell % 9];
        // Only digits rule anything out; a cell holding any other value is not open either.
        m_value[cell] = static_cast<uint8_t>(v >= 1 && v <= 9 ? v : 0);
        m_cand[cell] = 0;
    }
    for (int u = 0; u < 27; ++u) {
        m_held[u] = 0;
        m_needed[u] = 0;
        for (int cell : units.cells[u])
            m_held[u] |= DigitBit(m_value[cell]);
    }
    m_tightUnits = 0;
    for (int u = 0; u < 27; ++u) {
        int open = 0;
        for (int cell : units.cells[u])
            open += cell >= start && board[cell / 9][cell % 9] == 0;
        if (open == 9 - CountBits(m_held[u]))
            m_tightUnits |= 1u << u;
    }
    for (int cell = start; cell < 81; ++cell) {
        if (board[cell / 9][cell % 9] != 0)
            continue;
        const int* of = units.unitsOf[cell];
        m_cand[cell] = static_cast<uint16_t>(kAllDigits & ~(m_held[of[0]] | m_held[of[1]] | m_held[of[2]]));
        if (m_cand[cell] == 0)
            return false;
    }
    for (auto& rows : m_places)
        for (uint16_t& columns : rows)
            columns = 0;
    for (int cell = 0; cell < 81; ++cell)
        for (unsigned cand = m_cand[cell]; cand; cand &= cand - 1)
            m_places[__builtin_ctz(cand)][cell / 9] |= static_cast<uint16_t>(1u << (cell % 9));
    m_dirtyUnits = (1u << 27) - 1;
    m_dirtyDigits = kAllDigits;
    m_dirtyViews = 0x3F;
    for (int cell = start; cell < 81; ++cell)
        if (m_cand[cell] && (m_cand[cell] & (m_cand[cell] - 1)) == 0)
            Decide(cell, m_cand[cell]);
    return Propagate();
}

// Every change of candidates goes through here, so that the matchings know where to look again.
void CellGrid::Restrict(int cell, unsigned cand)
{
    const int r = cell / 9, c = cell % 9;
    const unsigned lost = m_cand[cell] & ~cand;
    m_dirtyDigits |= lost;
    // A stack or band is looked at again when a minicolumn or minirow loses a digit or a cell.
    const unsigned stackView = 1u << (c / 3), bandView = 8u << (r / 3);
    if (cand == 0)
        m_dirtyViews |= stackView | bandView;
    for (unsigned left = lost; left; left &= left - 1) {
        uint16_t* rows = m_places[__builtin_ctz(left)];
        rows[r] &= static_cast<uint16_t>(~(1u << c));
        const int top = r - r % 3;
        if (!((rows[top] | rows[top + 1] | rows[top + 2]) >> c & 1u))
            m_dirtyViews |= stackView;
        if (!(rows[r] >> (c - c % 3) & 7u))
            m_dirtyViews |= bandView;
    }
    m_cand[cell] = static_cast<uint16_t>(cand);
    for (int u : Units().unitsOf[cell])
        m_dirtyUnits |= 1u << u;
}

// The digits the unit must still take: every missing one of a tight unit, the needed ones of a
// slack unit.
unsigned CellGrid::MustTake(int unit) const
{
    return (m_tightUnits >> unit & 1u ? kAllDigits : m_needed[unit]) & ~m_held[unit];
}

// A slack unit found to need a digit all the same: its matching and its stacks and bands must
// take that into account.
void CellGrid::Need(int unit, unsigned bit)
{
    m_needed[unit] |= static_cast<uint16_t>(bit);
    m_dirtyUnits |= 1u << unit;
    if (unit < 9)
        m_dirtyViews |= 8u << (unit / 3);
    else if (unit < 18)
        m_dirtyViews |= 1u << ((unit - 9) / 3);
    else
        m_dirtyViews |= 1u << ((unit - 18) % 3) | 8u << ((unit - 18) / 3);
}

// A cell left with one candidate is decided.
void CellGrid::Narrow(int cell, unsigned cand)
{
    if ((cand & (cand - 1)) == 0)
        Decide(cell, cand);
    else
        Restrict(cell, cand);
}

// Takes the digit from the cell's candidates; false when that leaves the cell none.
bool CellGrid::Strike(int cell, unsigned bit)
{
    if (!(m_cand[cell] & bit))
        return true;
    const unsigned cand = m_cand[cell] & ~bit;
    if (cand == 0)
        return false;
    Narrow(cell, cand);
    return true;
}

// The cell keeps its one candidate until Propagate has taken it from the peers.
void CellGrid::Decide(int cell, unsigned bit)
{
    m_value[cell] = static_cast<uint8_t>(DigitOf(bit));
    Restrict(cell, bit);
    m_pending[m_pendingCount++] = static_cast<uint8_t>(cell);
}

bool CellGrid::Place(int cell, int digit)
{
    if (m_value[cell] != 0)
        return m_value[cell] == digit;
    if (!(m_cand[cell] & DigitBit(digit)))
        return false;
    Decide(cell, DigitBit(digit));
    return Propagate();
}

void CellGrid::Assume(int cell, int digit)
{
    Decide(cell, DigitBit(digit));
}

bool CellGrid::Eliminate(int cell, int digit)
{
    if (m_value[cell] != 0)
        return m_value[cell] != digit;
    const unsigned cand = m_cand[cell] & ~DigitBit(digit);
    if (cand == m_cand[cell])
        return true;
    if (cand == 0)
        return false;
    if ((cand & (cand - 1)) == 0)
        return Place(cell, DigitOf(cand));
    Restrict(cell, cand);
    return Propagate();
}

// Four steps, each only when the ones before have nothing left to do, and back to the first as
// soon as one changes candidates:
//   1. each decided cell's digit leaves its peers (naked singles);
//   2. every unit that changed keeps only the digits a matching can use (NarrowToMatchings);
//   3. each digit's places are counted across rows, columns and boxes (ShareOutDigitCounts), then
//      each stack and band that changed is fitted with its digits' patterns
//      (FitDigitsInStacksAndBands);
//   4. every digit whose places changed must still find a place in each unit that has to hold it
//      (DigitsFitAcrossUnits), after which the grid is settled.
bool CellGrid::Propagate()
{
    const SudokuUnits& units = Units();
    for (;;) {
        if (m_pendingCount > 0) {
            const int cell = m_pending[--m_pendingCount];
            const unsigned bit = m_cand[cell];
            Restrict(cell, 0);
            for (int u : units.unitsOf[cell])
                m_held[u] |= bit;
            for (int peer : units.peers[cell]) {
                if (!(m_cand[peer] & bit))
                    continue;
                // A peer decided on the same digit and still waiting here, or left with none.
                const unsigned cand = m_cand[peer] & ~bit;
                if (m_value[peer] != 0 || cand == 0) {
                    ++m_weights->unit[SharedUnit(cell, peer)];
                    return false;
                }
                Narrow(peer, cand);
            }
        } else if (m_dirtyUnits != 0) {
            const int u = __builtin_ctz(m_dirtyUnits);
            m_dirtyUnits &= m_dirtyUnits - 1;
            if (!NarrowToMatchings(u)) {
                ++m_weights->unit[u];
                return false;
            }
        } else if (m_dirtyDigits != 0) {
            if (!ShareOutDigitCounts())
                return false;
            if (m_pendingCount == 0 && m_dirtyUnits == 0 && !FitDigitsInStacksAndBands())
                return false;
            if (m_pendingCount == 0 && m_dirtyUnits == 0)
                return DigitsFitAcrossUnits();
        } else {
            return true;
        }
    }
}

// The unit's undecided cells keep only the digits some matching of cells to digits gives them
// (unit_matching.h), with the digits a slack unit was found to need among those matched.
bool CellGrid::NarrowToMatchings(int unit)
{
    const SudokuUnits& units = Units();
    unsigned edges[9];
    int open = 0, fewest = 9;
    for (int k = 0; k < 9; ++k) {
        edges[k] = m_cand[units.cells[unit][k]];
        if (edges[k]) {
            ++open;
            fewest = CountBits(edges[k]) < fewest ? CountBits(edges[k]) : fewest;
        }
    }
    const unsigned needed = m_needed[unit] & ~m_held[unit];
    // With at least as many candidates in each cell as there are cells, every choice of a cell's
    // digit leaves enough for the others: nothing to remove.
    if (fewest >= open && needed == 0)
        return true;
    if (!KeepMatchableDigits(edges, needed))
        return false;
    for (int k = 0; k < 9; ++k) {
        const int cell = units.cells[unit][k];
        if (edges[k] != m_cand[cell])
            Narrow(cell, edges[k]);
    }
    return true;
}

// Each kind of units bounds how many places a digit still takes: at least one in each unit that
// must take it (a tight unit missing it, or one found to need it), at most one more in each slack
// unit that can still take it. Every place lies in one row, one column and one box, so the
// tightest bounds hold for all three kinds. Where they leave nothing for the slack units of a
// kind, those lose the digit; where they leave one for each, every one of them needs it. A first
// row with holes leaves each of its columns short of exactly one digit, and which ones only this
// count across all the columns shows.
bool CellGrid::ShareOutDigitCounts()
{
    const SudokuUnits& units = Units();
    // must[kind][d]: the kind's units that must take d; slack[kind][d]: its other units that can
    // still take d, one bit each.
    unsigned must[3][9] = {}, slack[3][9] = {};
    for (int u = 0; u < 27; ++u) {
        unsigned cands = 0;
        for (int cell : units.cells[u])
            cands |= m_cand[cell];
        if (cands == 0)
            continue;
        const unsigned missing = kAllDigits & ~m_held[u];
        const unsigned needed = MustTake(u);
        const int kind = u / 9;
        for (unsigned left = needed; left; left &= left - 1)
            must[kind][__builtin_ctz(left)] |= 1u << (u % 9);
        for (unsigned left = cands & missing & ~needed; left; left &= left - 1)
            slack[kind][__builtin_ctz(left)] |= 1u << (u % 9);
    }
    for (int d = 0; d < 9; ++d) {
        int fewest = 0, most = 81;
        for (int kind = 0; kind < 3; ++kind) {
            const int at = CountBits(must[kind][d]);
            fewest = at > fewest ? at : fewest;
            most = at + CountBits(slack[kind][d]) < most ? at + CountBits(slack[kind][d]) : most;
        }
        if (fewest > most) {
            ++m_weights->digit[d];
            return false;
        }
        const unsigned bit = 1u << d;
        for (int kind = 0; kind < 3; ++kind) {
            const int at = CountBits(must[kind][d]);
            const bool none = most == at;
            const bool each = fewest == at + CountBits(slack[kind][d]);
            for (unsigned left = none || each ? slack[kind][d] : 0; left; left &= left - 1) {
                const int u = 9 * kind + __builtin_ctz(left);
                if (each) {
                    Need(u, bit);
                    continue;
                }
                for (int cell : units.cells[u]) {
                    if (!Strike(cell, bit))
                        return false;
                }
            }
        }
    }
    return true;
}

// Each stack, by minicolumn, and each band, by minirow: every digit must take one of its
// partial permutations there that uses only minicolumns where it is a candidate and takes each
// line and box that must hold it, and the digits together must fill exactly the open cells of
// every rectangle of lines and boxes. Minicolumns that no such permutation takes lose the digit.
// This holds the box-line interactions of one digit, and what the per-unit matchings cannot see:
// two slack columns of a stack whose cells outnumber the digits that can still reach them.
bool CellGrid::FitDigitsInStacksAndBands()
{
    const LinePatterns& patterns = kLinePatterns;
    const uint16_t (&places)[9][9] = m_places;
    while (m_dirtyViews) {
        const int view = __builtin_ctz(m_dirtyViews);
        m_dirtyViews &= static_cast<uint8_t>(~(1u << view));
        // Views 0-2 are the stacks, 3-5 the bands; `at` is the stack's or band's index.
        const bool stack = view < 3;
        const int at = stack ? view : view - 3;
        // Cell (box, line, k) of the view, k counting the three cells of a minicolumn.
        auto cellOf = [&](int box, int line, int k) {
            return stack ? 9 * (3 * box + k) + 3 * at + line : 9 * (3 * at + line) + 3 * box + k;
        };
        auto lineUnit = [&](int line) { return stack ? 9 + 3 * at + line : 3 * at + line; };
        auto boxUnit = [&](int box) { return stack ? 18 + 3 * box + at : 18 + 3 * at + box; };
        int open[9] = {};
        for (int m = 0; m < 9; ++m)
            for (int k = 0; k < 3; ++k)
                open[m] += m_cand[cellOf(m / 3, m % 3, k)] != 0;
        uint64_t valid[9];
        unsigned available[9];
        for (int d = 0; d < 9; ++d) {
            const unsigned bit = 1u << d;
            unsigned a = 0, mustLines = 0, mustBoxes = 0;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // Minicolumn (box i, line j).
                    const unsigned hit = stack ? (places[d][3 * i] | places[d][3 * i + 1] | places[d][3 * i + 2]) >> (3 * at + j) & 1u
                                               : (places[d][3 * at + j] >> (3 * i) & 7u) != 0;
                    a |= hit << (3 * i + j);
                }
                if (MustTake(lineUnit(i)) & bit)
                    mustLines |= 1u << i;
                if (MustTake(boxUnit(i)) & bit)
                    mustBoxes |= 1u << i;
            }
            available[d] = a;
            valid[d] = patterns.within[a] & patterns.covering[0][mustLines] & patterns.covering[1][mustBoxes];
            if (valid[d] == 0) {
                ++m_weights->digit[d];
                return false;
            }
        }
        int digit = -1, rect = -1;
        if (!FitRectangles(open, valid, digit, rect)) {
            if (digit >= 0)
                ++m_weights->digit[digit];
            for (int line = 0; line < 3; ++line)
                if (rect >= 0 && (kRectangles.mask[rect] & (0x49u << line)))
                    ++m_weights->unit[lineUnit(line)];
            return false;
        }
        for (int d = 0; d < 9; ++d) {
            const unsigned bit = 1u << d;
            // Lines and boxes that every permutation left takes must hold the digit.
            for (int i = 0; i < 3; ++i) {
                const int units[2] = {lineUnit(i), boxUnit(i)};
                for (int kind = 0; kind < 2; ++kind) {
                    const int u = units[kind];
                    if ((valid[d] & ~patterns.covering[kind][1u << i]) == 0 && !((m_held[u] | MustTake(u)) & bit))
                        Need(u, bit);
                }
            }
            for (unsigned left = available[d]; left; left &= left - 1) {
                const int m = __builtin_ctz(left);
                if (valid[d] & patterns.through[m])
                    continue;
                for (int k = 0; k < 3; ++k) {
                    if (!Strike(cellOf(m / 3, m % 3, k), bit))
                        return false;
                }
            }
        }
    }
    return true;
}

// A unit whose open cells are as many as its missing digits must take each of them once, one
// that has fewer open cells may leave some out. So each digit must find places that give every
// such unit one while no row, column or box gets two. Units with repeated digits or holes make
// that fail where no single unit shows it (two 8s in a column leave one of eight other columns
// without an 8 when only seven rows can take one), and the search would otherwise have to try
// every arrangement of all the digits to find that out.
bool CellGrid::DigitsFitAcrossUnits()
{
    for (; m_dirtyDigits; m_dirtyDigits &= m_dirtyDigits - 1) {
        const int d = __builtin_ctz(m_dirtyDigits);
        const unsigned bit = 1u << d;
        unsigned rows[9];
        for (int r = 0; r < 9; ++r)
            rows[r] = m_places[d][r];
        uint32_t open = 0;
        for (int u = 0; u < 27; ++u)
            if (!(m_held[u] & bit))
                open |= 1u << u;
        int budget = kPatternSearchSteps;
        if (!PatternExists(rows, m_tightUnits & open, open, budget)) {
            ++m_weights->digit[d];
            return false;
        }
    }
    return true;
}

// Runs the search again and again with twice the nodes each time, until one run finishes. A poor
// early branch can hide a dead subtree of millions of nodes; the conflicts counted in a run that
// got lost there lead the next one past it. What earlier questions learned only weighs a little
// when a count starts (kCountStartWeight): their conflicts may lie where this question has none.
int CellGrid::CountSolutions(int limit, long branches, int solution[81]) const
{
    if (m_nextRunNodes == kCellFirstRunNodes) {
        ConflictWeights& weights = *m_weights;
        unsigned most = kCountStartWeight;
        for (unsigned w : weights.unit)
            most = w > most ? w : most;
        for (unsigned w : weights.digit)
            most = w > most ? w : most;
        const unsigned divisor = (most + kCountStartWeight - 1) / kCountStartWeight;
        for (unsigned& w : weights.unit)
            w /= divisor;
        for (unsigned& w : weights.digit)
            w /= divisor;
    }
    for (; m_nextRunNodes <= branches; m_nextRunNodes *= 2) {
        int found = 0;
        long nodesLeft = m_nextRunNodes;
        Search(limit, found, solution, nodesLeft);
        if (nodesLeft >= 0) {
            m_nextRunNodes = kCellFirstRunNodes;
            return found;
        }
    }
    return kCountGaveUp;
}

// Branches on the fewest alternatives per conflict seen so far: the candidates of one open cell,
// against the conflicts of its units, or the places of a digit that a tight unit (as many
// candidate digits as undecided cells) must hold, against those of the unit and the digit.
// Fewest alternatives alone can wander through a huge dead subtree while the contradiction
// sits in a unit or a digit count that it never looks at; the conflicts lead it there.
void CellGrid::Search(int limit, int& found, int solution[81], long& nodesLeft) const
{
    if (--nodesLeft < 0)
        return;
    const SudokuUnits& units = Units();
    const ConflictWeights& weights = *m_weights;
    // The best choice so far has `bestCount` alternatives against `bestWeight` conflicts.
    unsigned long bestCount = 10, bestWeight = 1;
    auto better = [&](unsigned long count, unsigned long weight) {
        if (count * bestWeight >= bestCount * weight)
            return false;
        bestCount = count;
        bestWeight = weight;
        return true;
    };
    int bestCell = -1;
    for (int cell = 0; cell < 81; ++cell) {
        if (m_cand[cell] == 0)
            continue;
        unsigned long weight = 1;
        for (int u : units.unitsOf[cell])
            weight += weights.unit[u];
        if (better(CountBits(m_cand[cell]), weight))
            bestCell = cell;
    }
    if (bestCell < 0) {
        if (found++ == 0)
            WriteSolution(solution);
        return;
    }
    int bestUnit = -1;
    unsigned bestDigit = 0;
    for (int u = 0; u < 27; ++u) {
        unsigned digits = 0;
        int open = 0;
        for (int cell : units.cells[u]) {
            digits |= m_cand[cell];
            open += m_cand[cell] != 0;
        }
        if (CountBits(digits) != open)
            continue;
        for (; digits; digits &= digits - 1) {
            const unsigned bit = digits & (0u - digits);
            int places = 0;
            for (int cell : units.cells[u])
                places += (m_cand[cell] & bit) != 0;
            if (better(places, 1ul + weights.unit[u] + weights.digit[DigitOf(bit) - 1])) {
                bestUnit = u;
                bestDigit = bit;
            }
        }
    }
    if (bestUnit >= 0) {
        for (int cell : units.cells[bestUnit]) {
            if (!(m_cand[cell] & bestDigit))
                continue;
            CellGrid next = *this;
            if (next.Place(cell, DigitOf(bestDigit)))
                next.Search(limit, found, solution, nodesLeft);
            if (found >= limit || nodesLeft < 0)
                return;
        }
        return;
    }
    for (unsigned cand = m_cand[bestCell]; cand && found < limit && nodesLeft >= 0; cand &= cand - 1) {
        CellGrid next = *this;
        if (next.Place(bestCell, DigitOf(cand & (0u - cand))))
            next.Search(limit, found, solution, nodesLeft);
    }
}

SearchOutcome CellGrid::FindFirstInOrder(long budget, int solution[81]) const
{
    CellGrid work = *this;
    return work.SearchInOrder(budget, solution);
}

// Depth first on the first open cell, digits ascending, so the first completion met is the
// smallest. The last digit continues on this grid, which is no longer needed. The budget counts
// the digits that failed: a sparse board needs a branch at nearly every cell and fails at few.
SearchOutcome CellGrid::SearchInOrder(long& budget, int solution[81])
{
    for (int cell = 0;; ++cell) {
        while (cell < 81 && m_cand[cell] == 0)
            ++cell;
        if (cell == 81) {
            WriteSolution(solution);
            return SearchOutcome::kFound;
        }
        for (unsigned cand = m_cand[cell];; cand &= cand - 1) {
            const int digit = DigitOf(cand & (0u - cand));
            if ((cand & (cand - 1)) == 0) {
                if (!Place(cell, digit))
                    return SearchOutcome::kNone;
                break;
            }
            CellGrid next = *this;
            if (next.Place(cell, digit)) {
                const SearchOutcome outcome = next.SearchInOrder(budget, solution);
                if (outcome != SearchOutcome::kNone)
                    return outcome;
            }
            if (--budget < 0)
                return SearchOutcome::kGaveUp;
        }
    }
}

void CellGrid::WriteSolution(int solution[81]) const
{
    for (int cell = 0; cell < 81; ++cell)
        solution[cell] = m_value[cell];
}
