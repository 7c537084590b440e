// The arrow keys on the real grid: the focused cell reports the key, the dialog moves the focus.

#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "program_driver.h"

#include <gtest/gtest.h>

namespace {

// A key, the cell it is pressed in and the cell that must have the focus afterwards.
struct Step {
    Qt::Key key;
    int row, col;
    int toRow, toCol;
};

const Step kSteps[] = {
    {Qt::Key_Left, 4, 0, 4, 8},  {Qt::Key_Right, 4, 8, 4, 0}, {Qt::Key_Up, 0, 5, 8, 5},
    {Qt::Key_Down, 8, 5, 0, 5},  {Qt::Key_Up, 0, 0, 8, 0},    {Qt::Key_Left, 0, 0, 0, 8},
    {Qt::Key_Down, 8, 8, 0, 8},  {Qt::Key_Right, 8, 8, 8, 0}, {Qt::Key_Right, 3, 3, 3, 4},
    {Qt::Key_Left, 3, 3, 3, 2},  {Qt::Key_Up, 3, 3, 2, 3},    {Qt::Key_Down, 3, 3, 4, 3},
};

TEST(CellNavigationOnTheGrid, ArrowsMoveFromTheFocusedCellAndWrapWithModifiersMakingNoDifference)
{
    RunPuzzleDialog([](CPuzzleDlg&) {
        for (Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            for (const Step& s : kSteps) {
                // Each step clicks its own starting cell, so a wrong move in one step cannot carry
                // over into the next.
                ClickWindow(CellHandle(s.row, s.col));
                PressKey(s.key, modifiers);
                EXPECT_EQ(GetFocus(), CellHandle(s.toRow, s.toCol))
                    << "key " << s.key << " modifiers " << modifiers.toInt() << " from (" << s.row
                    << ", " << s.col << ")";
            }
        }
    });
}

TEST(CellNavigationOnTheGrid, HeldArrowMovesOneCellPerAutoRepeatAroundTheLine)
{
    RunPuzzleDialog([](CPuzzleDlg&) {
        ClickWindow(CellHandle(2, 3));
        // Starting in column 3, 12 moves to the right pass the edge once: (3 + 12) % 9 = 6.
        HoldKey(Qt::Key_Right, 11); // 12 key-downs
        EXPECT_EQ(GetFocus(), CellHandle(2, (3 + 12) % 9));

        ClickWindow(CellHandle(0, 4));
        HoldKey(Qt::Key_Up, 19); // 20 key-downs
        // Going up from row 0, 20 moves are two full rounds and 2 more: 20 % 9 = 2, and 9 - 2
        // gives row 7. The outer % 9 turns a 9 into row 0 when the count is a multiple of nine.
        EXPECT_EQ(GetFocus(), CellHandle((9 - 20 % 9) % 9, 4));
    });
}

TEST(CellNavigationOnTheGrid, OtherKeysMoveNothing)
{
    RunPuzzleDialog([](CPuzzleDlg&) {
        // Besides the editing keys, the list has a digit and a letter: typing in a cell must not
        // move the focus on.
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                            Qt::Key_Delete, Qt::Key_5, Qt::Key_A, Qt::Key_Insert, Qt::Key_F2}) {
            // From the centre a move in any direction would land on another cell and be seen.
            ClickWindow(CellHandle(4, 4));
            PressKey(key);
            EXPECT_EQ(GetFocus(), CellHandle(4, 4)) << "key " << key;
        }
    });
}

TEST(CellNavigationOnTheGrid, MovingLeavesTheTargetsTextAndTheNextCharacterIsStillFiltered)
{
    RunPuzzleDialog([](CPuzzleDlg&) {
        // Index 1 is row 0, column 1, the cell that Right reaches from (0, 0).
        TypeIntoCell(1, "7");
        ClickWindow(CellHandle(0, 0));
        PressKey(Qt::Key_Right);
        ASSERT_EQ(GetFocus(), CellHandle(0, 1));
        EXPECT_STREQ(CellText(1), "7");
        // Zero is outside the accepted digits, so the text stays "7" whatever the caret or
        // selection is after the move. An accepted digit could not show that the filter still
        // works on a cell entered by an arrow key.
        PressKeyWithText(Qt::Key_0, "0");
        EXPECT_STREQ(CellText(1), "7");
    });
}

} // namespace
