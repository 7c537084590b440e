// Puzzles on which the plain row-major search would run for ages: the window still shows what
// that search would show, and the Solve click returns.

#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "program_driver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both strings hold 81 characters, row by row. In the puzzle '.' marks an empty cell, while the
// shown text is compared whole with GridText.
struct HardPuzzle {
    const char* what;
    const char* puzzle;
    const char* shown;
};

// In the second board the last row already holds 1 to 8 and the last column holds 9, so the final
// cell has no candidate. A row-major search meets this only after filling the 71 empty cells
// before it. The entered digits stay and the other cells show 0.
const HardPuzzle kHardPuzzles[] = {
    {"solution whose first row runs 987654321 against the ascending search",
     "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9",
     "987654321246173985351928746128537694634892157795461832519286473472319568863745219"},
    {"consistent board whose last cell has no digit left",
     "........9"
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "........."
     "12345678.",
     "000000009"
     "000000000"
     "000000000"
     "000000000"
     "000000000"
     "000000000"
     "000000000"
     "000000000"
     "123456780"},
};

TEST(HardPuzzles, ShowTheGridThePlainSearchWouldShow)
{
    for (const HardPuzzle& hard : kHardPuzzles) {
        RunPuzzleDialog([&](CPuzzleDlg& dlg) {
            EnterPuzzle(hard.puzzle);
            ClickButton(dlg, IDC_SOLVE);
            EXPECT_EQ(GridText(), std::string(hard.shown)) << hard.what;
            // Entered digits keep black text and the cells filled by Solve get the other colour,
            // even where they show 0.
            for (int i = 0; i < 81; ++i)
                EXPECT_EQ(g_cells[i].m_crText, hard.puzzle[i] == '.' ? 0x00000000u : 0x000045FFu)
                    << hard.what << ", cell " << i;
        });
    }
}

} // namespace
