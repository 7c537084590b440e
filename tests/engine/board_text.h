#pragma once

#include <string>
#include <vector>

// Boards as 81 characters in row-major order, '.' or '0' for an empty cell.
void LoadBoard(int board[9][9], const std::string& text);
std::string BoardText(const int board[9][9]);

// Loads the process-wide board and clears the flag, as the Solve button does.
void SetBoard(const std::string& text);
std::string BoardText();

// True when every cell holds 1-9 and no digit repeats in a row, column or box.
bool IsCompleteGrid(const std::string& text);
// True when `solution` keeps every digit of `puzzle` in its place.
bool KeepsGivens(const std::string& puzzle, const std::string& solution);

// The boards of a file in the tests' data folder: each line's first 81 characters, lines
// shorter than a board left out.
std::vector<std::string> ReadBoards(const std::string& name);

// Raises or lowers the placement budget for one test.
class BudgetScope
{
public:
    explicit BudgetScope(long budget);
    ~BudgetScope();
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    long m_saved;
};
