// The band grid's propagation and searches. Per digit and band the places are 27 bits; the
// tables below turn a band's minirows into the cells a row-to-box permutation still allows.

#include "engine/band_grid.h"

#include "engine/band_lanes.h"

#include <cstring>
#include <initializer_list>

// Inside a band, bit 9 * r + c is the cell in row r (0-2) and column c; the minirow of row r and
// box column s (three cells) is bit 3 * r + s of a 9-bit minirow mask.
namespace {

constexpr uint32_t kBand = 0x7FFFFFF;
constexpr uint32_t kNineBits = 0x1FF;

// Columns (9 bits) spread over the three rows of a band.
constexpr uint32_t ColumnsInBand(uint32_t columns)
{
    return columns * 0x40201u;
}

constexpr uint32_t ColumnsOf(uint32_t places)
{
    return (places | places >> 9 | places >> 18) & kNineBits;
}

struct BandTables
{
    uint16_t boxesOfRow[3][512]; // [row] 9 cells of the row -> its minirows that have any
    uint32_t permittedCells[512]; // minirows -> cells of those on a row-to-box permutation
    uint32_t loneInBox[512];     // columns -> cells of those alone in their box, all 3 rows
    uint32_t bandPeers[27];      // cell -> other cells of its row, box and column in the band
    uint32_t columnCells[27];    // cell -> the cells of its column in the band
    uint32_t alone[3][512];      // [row] 9 cells of the row -> the cell when just one, else none
    uint32_t claimed[512];       // columns only this band has -> cells their boxes keep

    constexpr BandTables() : boxesOfRow(), permittedCells(), loneInBox(),
                             bandPeers(), columnCells(), alone(), claimed()
    {
        const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (uint32_t m = 0; m < 512; ++m) {
            for (int r = 0; r < 3; ++r)
                if (m && (m & (m - 1)) == 0)
                    alone[r][m] = m << (9 * r);
            for (int s = 0; s < 3; ++s) {
                const uint32_t group = (m >> (3 * s)) & 7;
                for (int r = 0; r < 3; ++r)
                    if (group)
                        boxesOfRow[r][m] |= static_cast<uint16_t>(1u << (3 * r + s));
                if (group == 1 || group == 2 || group == 4)
                    loneInBox[m] |= ColumnsInBand(group << (3 * s));
                if (group == 0)
                    claimed[m] |= ColumnsInBand(7u << (3 * s));
                else if (group == 1 || group == 2 || group == 4)
                    claimed[m] |= ColumnsInBand(group << (3 * s));
            }
            for (const auto& order : orders) {
                uint32_t p = 0;
                for (int r = 0; r < 3; ++r)
                    p |= 1u << (3 * r + order[r]);
                if ((m & p) == p)
                    for (int k = 0; k < 9; ++k)
                        if (p & (1u << k))
                            permittedCells[m] |= 7u << (9 * (k / 3) + 3 * (k % 3));
            }
        }
        for (int p = 0; p < 27; ++p) {
            const int r = p / 9, c = p % 9;
            columnCells[p] = ColumnsInBand(1u << c);
            for (int q = 0; q < 27; ++q) {
                const int rr = q / 9, cc = q % 9;
                if (q != p && (rr == r || cc == c || cc / 3 == c / 3))
                    bandPeers[p] |= 1u << q;
            }
        }
    }
};

constexpr BandTables kTables;

uint32_t Minirows(uint32_t places)
{
    return kTables.boxesOfRow[0][places & kNineBits] |
           kTables.boxesOfRow[1][(places >> 9) & kNineBits] |
           kTables.boxesOfRow[2][places >> 18];
}

// Places that are the only one left in their row.
uint32_t RowSingles(uint32_t places)
{
    return kTables.alone[0][places & kNineBits] | kTables.alone[1][(places >> 9) & kNineBits] |
           kTables.alone[2][places >> 18];
}

int LowestBit(uint32_t mask)
{
    return __builtin_ctz(mask);
}

// The vector propagation of each path; null for the portable code.
LanePropagation LanesOf(BandGrid::Path path)
{
    switch (path) {
    case BandGrid::Path::kAvx2:
        return PropagateAvx2;
    case BandGrid::Path::kAvx512:
        return PropagateAvx512;
    case BandGrid::Path::kPortable:
        break;
    }
    return nullptr;
}

BandGrid::Path FastestPath()
{
    for (BandGrid::Path path : {BandGrid::Path::kAvx512, BandGrid::Path::kAvx2})
        if (BandGrid::Runs(path))
            return path;
    return BandGrid::Path::kPortable;
}

BandGrid::Path g_path = FastestPath();
LanePropagation g_lanes = LanesOf(g_path);

} // namespace

bool BandGrid::Runs(Path path)
{
    // __builtin_cpu_supports also asks whether the system saves the registers' state. The choice
    // at start may run before the runtime's own start-up code has read the processor's features.
    __builtin_cpu_init();
    switch (path) {
    case Path::kAvx512:
        return __builtin_cpu_supports("avx512f");
    case Path::kAvx2:
        return __builtin_cpu_supports("avx2");
    case Path::kPortable:
        return true;
    }
    return false;
}

BandGrid::Path BandGrid::CurrentPath()
{
    return g_path;
}

bool BandGrid::UsePath(Path path)
{
    if (!Runs(path))
        return false;
    g_path = path;
    g_lanes = LanesOf(path);
    return true;
}

const char* BandGrid::PathName(Path path)
{
    switch (path) {
    case Path::kAvx2:
        return "avx2";
    case Path::kAvx512:
        return "avx512";
    case Path::kPortable:
        break;
    }
    return "portable";
}

bool BandGrid::SameState(const BandGrid& other) const
{
    return std::memcmp(m_places, other.m_places, sizeof m_places) == 0 &&
           std::memcmp(m_checked, other.m_checked, sizeof m_checked) == 0 &&
           std::memcmp(m_open, other.m_open, sizeof m_open) == 0;
}

bool BandGrid::LoadGivens(const int board[9][9])
{
    // Givens first exclude only their own digit's peers, which is where a repeated digit shows;
    // the filled cells leave the other digits once at the end.
    uint32_t given[27] = {};
    for (int i = 0; i < 27; ++i) {
        m_places[i] = kBand;
        m_checked[i] = 0;
    }
    for (int band = 0; band < 3; ++band) {
        uint32_t filled = 0;
        for (int r = 0; r < 3; ++r) {
            const int* row = board[3 * band + r];
            for (int c = 0; c < 9; ++c) {
                const int v = row[c];
                if (v == 0)
                    continue;
                const int p = 9 * r + c;
                const uint32_t bit = 1u << p;
                uint32_t* places = &m_places[3 * (v - 1)];
                if (!(places[band] & bit))
                    return false;
                places[band] &= ~kTables.bandPeers[p];
                const uint32_t column = ColumnsInBand(1u << c);
                places[(band + 1) % 3] &= ~column;
                places[(band + 2) % 3] &= ~column;
                given[3 * (v - 1) + band] |= bit;
                filled |= bit;
            }
        }
        m_open[band] = kBand & ~filled;
    }
    for (int i = 0; i < 27; ++i)
        m_places[i] &= m_open[i % 3] | given[i];
    return true;
}

// The digit takes the cell: it leaves the cell's row, box and column, and the other digits leave
// the cell.
inline void BandGrid::Assign(int digit, int band, uint32_t bit)
{
    const int p = LowestBit(bit);
    uint32_t* places = &m_places[band];
    const uint32_t own = places[3 * digit] & ~kTables.bandPeers[p];
    for (int d = 0; d < 9; ++d)
        places[3 * d] &= ~bit;
    places[3 * digit] = own;
    // The other two bands, in either order.
    const uint32_t column = kTables.columnCells[p];
    m_places[3 * digit + (band == 0)] &= ~column;
    m_places[3 * digit + 2 - (band == 2)] &= ~column;
    m_open[band] &= ~bit;
}

bool BandGrid::Place(int cell, int digit)
{
    const int band = cell / 27;
    const uint32_t bit = 1u << (cell % 27);
    if (!(m_open[band] & bit))
        return Value(cell) == digit;
    if (!(m_places[3 * (digit - 1) + band] & bit))
        return false;
    Assign(digit - 1, band, bit);
    return Propagate();
}

void BandGrid::Assume(int cell, int digit)
{
    Assign(digit - 1, cell / 27, 1u << (cell % 27));
}

bool BandGrid::Eliminate(int cell, int digit)
{
    const int band = cell / 27;
    const uint32_t bit = 1u << (cell % 27);
    if (!(m_open[band] & bit))
        return Value(cell) != digit;
    m_places[3 * (digit - 1) + band] &= ~bit;
    return Propagate();
}

int BandGrid::Value(int cell) const
{
    const int band = cell / 27;
    const uint32_t bit = 1u << (cell % 27);
    if (m_open[band] & bit)
        return 0;
    for (int d = 0; d < 9; ++d)
        if (m_places[3 * d + band] & bit)
            return d + 1;
    return 0;
}

unsigned BandGrid::Candidates(int cell) const
{
    const int band = cell / 27;
    const uint32_t bit = 1u << (cell % 27);
    if (!(m_open[band] & bit))
        return 0;
    return DigitsAt(band, bit);
}

// Digits whose places changed since they were last propagated, bit d for digit d.
unsigned BandGrid::ChangedDigits() const
{
    unsigned changed = 0;
    for (int d = 0; d < 9; ++d) {
        const uint32_t* places = &m_places[3 * d];
        const uint32_t* checked = &m_checked[3 * d];
        const uint32_t diff = (places[0] ^ checked[0]) | (places[1] ^ checked[1]) |
                              (places[2] ^ checked[2]);
        changed |= static_cast<unsigned>(diff != 0) << d;
    }
    return changed;
}

bool BandGrid::Propagate()
{
    return g_lanes ? g_lanes(m_places, m_checked, m_open) : PropagatePortable();
}

// The changed digits until none is left, then naked singles, until those find nothing either. A
// digit that takes no cell changes only itself, so a round without placements leaves none changed.
bool BandGrid::PropagatePortable()
{
    for (unsigned changed = ChangedDigits();;) {
        bool placed = false;
        for (; changed; changed &= changed - 1) {
            const Step step = UpdateDigit(__builtin_ctz(changed));
            if (step == Step::kContradiction)
                return false;
            placed |= step == Step::kChanged;
        }
        if (placed) {
            changed = ChangedDigits();
            continue;
        }
        const Step singles = AssignNakedSingles();
        if (singles == Step::kContradiction)
            return false;
        if (singles == Step::kUnchanged)
            return true;
        changed = ChangedDigits();
    }
}

// One digit across the three bands: in each band it needs one place per row and per box, on
// minirows that form a permutation (this covers the box-line interactions inside the band); a
// column must hold it once, so a column that is the digit's only one in a box of one band is
// closed to it in the other bands, and a column that only one band still offers takes the digit
// there, which closes the other columns of its box in that band. All three bands are filtered
// every round: the few table lookups cost less than the branches that would skip them. Rows left
// with one place give the digit its cell. kChanged when the digit took a cell.
BandGrid::Step BandGrid::UpdateDigit(int digit)
{
    uint32_t* places = &m_places[3 * digit];
    uint32_t m0 = places[0], m1 = places[1], m2 = places[2];
    for (;;) {
        m0 &= kTables.permittedCells[Minirows(m0)];
        m1 &= kTables.permittedCells[Minirows(m1)];
        m2 &= kTables.permittedCells[Minirows(m2)];
        const uint32_t c0 = ColumnsOf(m0), c1 = ColumnsOf(m1), c2 = ColumnsOf(m2);
        // An empty band leaves a column empty too, so one test finds both.
        if ((c0 | c1 | c2) != kNineBits || !m0 || !m1 || !m2)
            return Step::kContradiction;
        const uint32_t l0 = kTables.loneInBox[c0], l1 = kTables.loneInBox[c1],
                       l2 = kTables.loneInBox[c2];
        const uint32_t x0 = m0 & ((l1 | l2) | ~kTables.claimed[c0 & ~(c1 | c2)]);
        const uint32_t x1 = m1 & ((l0 | l2) | ~kTables.claimed[c1 & ~(c0 | c2)]);
        const uint32_t x2 = m2 & ((l0 | l1) | ~kTables.claimed[c2 & ~(c0 | c1)]);
        if (!(x0 | x1 | x2))
            break;
        m0 &= ~x0;
        m1 &= ~x1;
        m2 &= ~x2;
    }
    places[0] = m_checked[3 * digit] = m0;
    places[1] = m_checked[3 * digit + 1] = m1;
    places[2] = m_checked[3 * digit + 2] = m2;
    // After the filter a row with one place has that cell's box and column to itself already,
    // so taking the cell only closes it to the other digits.
    const uint32_t s0 = RowSingles(m0) & m_open[0];
    const uint32_t s1 = RowSingles(m1) & m_open[1];
    const uint32_t s2 = RowSingles(m2) & m_open[2];
    if (!(s0 | s1 | s2))
        return Step::kUnchanged;
    m_open[0] &= ~s0;
    m_open[1] &= ~s1;
    m_open[2] &= ~s2;
    for (int d = 0; d < 9; ++d) {
        m_places[3 * d] &= ~s0;
        m_places[3 * d + 1] &= ~s1;
        m_places[3 * d + 2] &= ~s2;
    }
    places[0] = m0;
    places[1] = m1;
    places[2] = m2;
    return Step::kChanged;
}

// Open cells with one candidate get it; an open cell with none is a contradiction. kChanged when
// a cell was decided.
BandGrid::Step BandGrid::AssignNakedSingles()
{
    Step step = Step::kUnchanged;
#pragma GCC unroll 3
    for (int b = 0; b < 3; ++b) {
        if (!m_open[b])
            continue;
        uint32_t once = 0, twice = 0;
        for (int d = 0; d < 9; ++d) {
            twice |= once & m_places[3 * d + b];
            once |= m_places[3 * d + b];
        }
        if (m_open[b] & ~once)
            return Step::kContradiction;
        const uint32_t singles = m_open[b] & ~twice;
        if (!singles)
            continue;
        for (int d = 0; d < 9; ++d) {
            for (uint32_t cells = m_places[3 * d + b] & singles; cells; cells &= cells - 1) {
                const uint32_t bit = cells & (0u - cells);
                // An earlier single of this digit may have taken the cell's one candidate.
                if (!(m_places[3 * d + b] & bit))
                    return Step::kContradiction;
                Assign(d, b, bit);
                step = Step::kChanged;
            }
        }
    }
    return step;
}

int BandGrid::CountSolutions(int limit, long branches, int solution[81]) const
{
    BandGrid work = *this;
    int found = 0;
    long nodesLeft = branches;
    work.Search(limit, found, solution, nodesLeft);
    return nodesLeft < 0 ? kCountGaveUp : found;
}

// The open cell with fewest candidates, preferring a first cell with two: candidate counts of a
// band's cells are added up digit by digit in four bit planes. False when no cell is open.
bool BandGrid::PickCell(int& band, uint32_t& bit) const
{
    uint32_t count[3][4];
    for (int b = 0; b < 3; ++b) {
        uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
        for (int d = 0; d < 9; ++d) {
            const uint32_t m = m_places[3 * d + b];
            const uint32_t k0 = c0 & m;
            c0 ^= m;
            const uint32_t k1 = c1 & k0;
            c1 ^= k0;
            const uint32_t k2 = c2 & k1;
            c2 ^= k1;
            c3 |= k2;
        }
        const uint32_t open = m_open[b];
        const uint32_t pairs = open & c1 & ~(c0 | c2 | c3);
        if (pairs) {
            band = b;
            bit = pairs & (0u - pairs);
            return true;
        }
        count[b][0] = c0 & open;
        count[b][1] = c1 & open;
        count[b][2] = c2 & open;
        count[b][3] = c3 & open;
    }
    if (!(m_open[0] | m_open[1] | m_open[2]))
        return false;
    for (int n = 3; n <= 9; ++n) {
        for (int b = 0; b < 3; ++b) {
            uint32_t match = m_open[b];
            for (int plane = 0; plane < 4; ++plane)
                match &= (n >> plane) & 1 ? count[b][plane] : ~count[b][plane];
            if (match) {
                band = b;
                bit = match & (0u - match);
                return true;
            }
        }
    }
    return false;
}

// Every digit of the chosen cell but the last is tried on a copy; the last one continues on this
// grid, which nothing needs afterwards.
void BandGrid::Search(int limit, int& found, int solution[81], long& nodesLeft)
{
    for (;;) {
        if (--nodesLeft < 0)
            return;
        int band = 0;
        uint32_t bit = 0;
        if (!PickCell(band, bit)) {
            if (found++ == 0)
                WriteSolution(solution);
            return;
        }
        uint32_t digits = DigitsAt(band, bit);
        if (!digits)
            return;
        for (;;) {
            const int d = LowestBit(digits);
            digits &= digits - 1;
            if (!digits) {
                Assign(d, band, bit);
                if (!Propagate())
                    return;
                break;
            }
            BandGrid next = *this;
            next.Assign(d, band, bit);
            if (next.Propagate()) {
                next.Search(limit, found, solution, nodesLeft);
                if (found >= limit || nodesLeft < 0)
                    return;
            }
        }
    }
}

SearchOutcome BandGrid::FindFirstInOrder(long budget, int solution[81]) const
{
    BandGrid work = *this;
    return work.SearchInOrder(budget, solution);
}

// Depth first on the first open cell, digits ascending, so the first completion met is the
// smallest. As in Search, the last digit continues on this grid.
SearchOutcome BandGrid::SearchInOrder(long& budget, int solution[81])
{
    for (;;) {
        const int band = m_open[0] ? 0 : m_open[1] ? 1 : 2;
        if (!m_open[band]) {
            WriteSolution(solution);
            return SearchOutcome::kFound;
        }
        const uint32_t bit = m_open[band] & (0u - m_open[band]);
        uint32_t digits = DigitsAt(band, bit);
        if (!digits)
            return SearchOutcome::kNone;
        for (;;) {
            const int d = LowestBit(digits);
            digits &= digits - 1;
            if (!digits) {
                Assign(d, band, bit);
                if (!Propagate())
                    return SearchOutcome::kNone;
                break;
            }
            if (--budget < 0)
                return SearchOutcome::kGaveUp;
            BandGrid next = *this;
            next.Assign(d, band, bit);
            if (next.Propagate()) {
                const SearchOutcome outcome = next.SearchInOrder(budget, solution);
                if (outcome != SearchOutcome::kNone)
                    return outcome;
            }
        }
    }
}

void BandGrid::WriteSolution(int solution[81]) const
{
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            for (uint32_t places = m_places[3 * d + b]; places; places &= places - 1)
                solution[27 * b + LowestBit(places)] = d + 1;
}
