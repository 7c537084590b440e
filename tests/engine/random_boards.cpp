/*
 * Builds 81-character boards, row by row with '.' for an empty cell. Puzzles are blanked copies of
 * a rearranged fixed grid, while the other boards start empty and take random digits. Every draw
 * advances the shared m_rng, so a board depends on the seed and on all calls before it.
 */
#include "tests/engine/random_boards.h"

#include <algorithm>
#include <array>

namespace {

const std::string kGrid =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

bool Fits(const std::string& board, int n, char digit)
{
    const int r = n / 9, c = n % 9;
    for (int m = 0; m < 81; ++m) {
        const int rr = m / 9, cc = m % 9;
        // The cell itself counts as a peer, so callers test a digit before writing it.
        const bool peer = rr == r || cc == c || (rr / 3 == r / 3 && cc / 3 == c / 3);
        if (peer && board[m] == digit)
            return false;
    }
    return true;
}

} // namespace

std::string RandomBoards::Grid()
{
    std::array<char, 9> digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    std::shuffle(digits.begin(), digits.end(), m_rng);
    auto lineOrder = [this] {
        std::array<int, 3> bands = {0, 1, 2};
        std::shuffle(bands.begin(), bands.end(), m_rng);
        std::array<int, 9> order{};
        for (int b = 0; b < 3; ++b) {
            std::array<int, 3> inner = {0, 1, 2};
            std::shuffle(inner.begin(), inner.end(), m_rng);
            // Lines stay within their band, which keeps boxes valid: bands[0] = 2 with inner {1,
            // 0, 2} starts the order 7, 6, 8.
            for (int i = 0; i < 3; ++i)
                order[b * 3 + i] = bands[b] * 3 + inner[i];
        }
        return order;
    };
    const std::array<int, 9> rows = lineOrder();
    const std::array<int, 9> cols = lineOrder();
    const bool transpose = Uniform(0, 1) == 1;
    std::string grid(81, '.');
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int from = transpose ? cols[c] * 9 + rows[r] : rows[r] * 9 + cols[c];
            grid[r * 9 + c] = digits[kGrid[from] - '1'];
        }
    return grid;
}

std::string RandomBoards::Puzzle(double keep)
{
    std::string board = Grid();
    // Draws lie in [0, 1), so keep 0 blanks every cell and keep 1 none.
    for (char& ch : board)
        if (Probability() >= keep)
            ch = '.';
    return board;
}

std::string RandomBoards::Consistent(int count)
{
    std::string board(81, '.');
    for (int i = 0; i < count; ++i) {
        const int n = Uniform(0, 80);
        const char digit = static_cast<char>('0' + Uniform(1, 9));
        // A failed attempt is not retried, so the board may hold fewer than count digits.
        if (board[n] == '.' && Fits(board, n, digit))
            board[n] = digit;
    }
    return board;
}

std::string RandomBoards::WithConflicts(int count)
{
    std::string board(81, '.');
    for (int i = 0; i < count; ++i)
        board[Uniform(0, 80)] = static_cast<char>('0' + Uniform(1, 9));
    return board;
}
