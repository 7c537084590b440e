/*
 * Converts between board text and 9x9 arrays and manages the engine globals that tests touch. A
 * test calls SetBoard, runs the engine, then reads the result with the BoardText that takes no
 * argument. IsCompleteGrid and KeepsGivens judge text alone, using no engine code.
 */
#include "tests/engine/board_text.h"

#include "engine/board.h"
#include "engine/search_control.h"

#include <fstream>

void LoadBoard(int board[9][9], const std::string& text)
{
    for (int n = 0; n < 81; ++n) {
        // Text shorter than 81 characters leaves the remaining cells empty.
        const char ch = n < static_cast<int>(text.size()) ? text[n] : '.';
        board[n / 9][n % 9] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
    }
}

std::string BoardText(const int board[9][9])
{
    std::string text(81, '.');
    for (int n = 0; n < 81; ++n)
        if (board[n / 9][n % 9] != 0)
            text[n] = static_cast<char>('0' + board[n / 9][n % 9]);
    return text;
}

void SetBoard(const std::string& text)
{
    LoadBoard(g_nBoard, text);
    g_bSolved = false;
}

std::string BoardText()
{
    return BoardText(g_nBoard);
}

bool IsCompleteGrid(const std::string& text)
{
    if (text.size() != 81)
        return false;
    unsigned seen[27] = {};
    for (int n = 0; n < 81; ++n) {
        if (text[n] < '1' || text[n] > '9')
            return false;
        const unsigned bit = 1u << (text[n] - '1');
        // Rows use slots 0-8, columns 9-17, boxes 18-26: cell 40 marks 4, 13 and 22.
        const int r = n / 9, c = n % 9, b = (r / 3) * 3 + c / 3;
        for (int u : {r, 9 + c, 18 + b}) {
            if (seen[u] & bit)
                return false;
            seen[u] |= bit;
        }
    }
    return true;
}

bool KeepsGivens(const std::string& puzzle, const std::string& solution)
{
    // Both strings need at least 81 characters, since neither length is checked.
    for (int n = 0; n < 81; ++n)
        if (puzzle[n] >= '1' && puzzle[n] <= '9' && solution[n] != puzzle[n])
            return false;
    return true;
}

BudgetScope::BudgetScope(long budget) : m_saved(g_nPlacementBudget)
{
    g_nPlacementBudget = budget;
}

// Runs also when a failed ASSERT returns early, so later tests get the old budget back.
BudgetScope::~BudgetScope()
{
    g_nPlacementBudget = m_saved;
}

std::vector<std::string> ReadBoards(const std::string& name)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(std::string(NUVREL_ENGINE_TEST_DATA) + "/" + name);
    std::vector<std::string> boards;
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 81)
            boards.push_back(line.substr(0, 81));
    return boards;
}
