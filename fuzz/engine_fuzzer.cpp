// SolveFrom(n) and the exact search on any board from any start, checked against a plain
// row-major search written here, which shares nothing with the engine.
//
// Input: the first 81 bytes are the cells, '1'-'9' a digit and any other byte an empty cell
// (missing bytes are empty too); then a decimal start index (0 when absent, modulo 82).

#include "engine/board.h"
#include "engine/exact_search.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Placements after which the reference gives up; the engine's result is then checked for its
// form alone.
constexpr long kReferencePlacements = 20000;

struct Case
{
    int cells[81];
    int start;
};

Case ReadCase(const uint8_t* data, size_t size)
{
    Case c{};
    size_t i = 0;
    for (; i < 81; ++i)
        c.cells[i] = i < size && data[i] >= '1' && data[i] <= '9' ? data[i] - '0' : 0;
    while (i < size && data[i] == ' ')
        ++i;
    int start = 0;
    for (int digits = 0; i < size && digits < 3 && data[i] >= '0' && data[i] <= '9'; ++digits)
        start = start * 10 + (data[i++] - '0');
    c.start = start % 82;
    return c;
}

void Fail(const Case& c, const char* what)
{
    char text[82];
    for (int n = 0; n < 81; ++n)
        text[n] = c.cells[n] ? static_cast<char>('0' + c.cells[n]) : '.';
    text[81] = '\0';
    std::fprintf(stderr, "%s\nboard %s from %d\n", what, text, c.start);
    std::abort();
}

bool SharesUnit(int a, int b)
{
    const int ra = a / 9, ca = a % 9, rb = b / 9, cb = b % 9;
    return ra == rb || ca == cb || (ra / 3 == rb / 3 && ca / 3 == cb / 3);
}

// The literal search: the empty cells from the start in row-major order, digits ascending,
// each tested against every digit on the board.
class Reference
{
public:
    explicit Reference(const Case& c) : m_placementsLeft(kReferencePlacements)
    {
        std::memcpy(m_cells, c.cells, sizeof m_cells);
        solved = Solve(c.start);
    }

    int cells(int n) const { return m_cells[n]; }
    bool solved;
    bool finished = true;

private:
    bool Fits(int n, int v) const
    {
        const int r = n / 9, c = n % 9, r0 = r / 3 * 3, c0 = c / 3 * 3;
        for (int k = 0; k < 9; ++k)
            if (m_cells[9 * r + k] == v || m_cells[9 * k + c] == v ||
                m_cells[9 * (r0 + k / 3) + c0 + k % 3] == v)
                return false;
        return true;
    }

    bool Solve(int n)
    {
        while (n < 81 && m_cells[n] != 0)
            ++n;
        if (n == 81)
            return true;
        for (int v = 1; v <= 9; ++v) {
            if (!Fits(n, v))
                continue;
            if (m_placementsLeft-- == 0) {
                finished = false;
                return false;
            }
            m_cells[n] = v;
            if (Solve(n + 1))
                return true;
            m_cells[n] = 0;
            if (!finished)
                return false;
        }
        return false;
    }

    int m_cells[81];
    long m_placementsLeft;
};

void Check(const Case& c, const Reference& reference, bool solved, const int result[81],
           const char* who)
{
    char what[96];
    for (int n = 0; n < 81; ++n) {
        const bool written = c.cells[n] == 0 && n >= c.start && solved;
        if (!written && result[n] != c.cells[n]) {
            std::snprintf(what, sizeof what, "%s changed cell %d", who, n);
            Fail(c, what);
        }
        if (!written)
            continue;
        if (result[n] < 1 || result[n] > 9) {
            std::snprintf(what, sizeof what, "%s left cell %d without a digit", who, n);
            Fail(c, what);
        }
        for (int m = 0; m < 81; ++m) {
            if (m != n && result[m] == result[n] && SharesUnit(n, m)) {
                std::snprintf(what, sizeof what, "%s wrote a conflicting digit in cell %d", who, n);
                Fail(c, what);
            }
        }
    }
    if (!reference.finished)
        return;
    if (solved != reference.solved) {
        std::snprintf(what, sizeof what, "%s says %s", who, solved ? "solved" : "no solution");
        Fail(c, what);
    }
    for (int n = 0; n < 81; ++n) {
        if (result[n] != reference.cells(n)) {
            std::snprintf(what, sizeof what, "%s is not the smallest completion at cell %d", who, n);
            Fail(c, what);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Case c = ReadCase(data, size);
    const Reference reference(c);

    std::memcpy(g_nBoard, c.cells, sizeof g_nBoard);
    g_bSolved = false;
    SolveFrom(c.start);
    Check(c, reference, g_bSolved, &g_nBoard[0][0], "SolveFrom");

    int board[9][9];
    std::memcpy(board, c.cells, sizeof board);
    const bool solved = FindSmallestCompletion(board, c.start);
    Check(c, reference, solved, &board[0][0], "the exact search");
    return 0;
}
