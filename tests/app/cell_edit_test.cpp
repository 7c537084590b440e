// The cell control on the real dialog: what typing does to a cell, and the brush it owns.

#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "program_driver.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

// One key press into a cell prepared with known text, and the text expected afterwards. `what`
// names the row in a failure message.
struct Typing {
    const char* what;
    const char* before;  // the cell's text first, caret at its end
    bool selectAll;      // the cell's text selected first
    Qt::Key key;
    QString text;        // the characters the key produces
    Qt::KeyboardModifiers modifiers;
    const char* after;
};

// Rows whose text is the same before and after show that a refused key also leaves the selection
// alone: a 0 typed over a selected 4 must not delete the 4. The Ctrl rows carry the control
// character that the key produces, such as 0x16 for V, the 22nd letter.
const Typing kTyping[] = {
    {"digit 1", "", false, Qt::Key_1, "1", Qt::NoModifier, "1"},
    {"digit 5", "", false, Qt::Key_5, "5", Qt::NoModifier, "5"},
    {"digit 9", "", false, Qt::Key_9, "9", Qt::NoModifier, "9"},
    {"keypad 7", "", false, Qt::Key_7, "7", Qt::KeypadModifier, "7"},
    {"full stop", "", false, Qt::Key_Period, ".", Qt::NoModifier, "."},
    {"zero", "", false, Qt::Key_0, "0", Qt::NoModifier, ""},
    {"lower-case letter", "", false, Qt::Key_A, "a", Qt::NoModifier, ""},
    {"upper-case letter", "", false, Qt::Key_E, "E", Qt::ShiftModifier, ""},
    {"space", "", false, Qt::Key_Space, " ", Qt::NoModifier, ""},
    {"plus", "", false, Qt::Key_Plus, "+", Qt::ShiftModifier, ""},
    {"minus", "", false, Qt::Key_Minus, "-", Qt::NoModifier, ""},
    {"comma", "", false, Qt::Key_Comma, ",", Qt::NoModifier, ""},
    {"accented letter", "", false, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier, ""},
    {"Chinese character", "", false, Qt::Key_unknown, QString::fromUtf8("中"), Qt::NoModifier, ""},
    {"full-width digit", "", false, Qt::Key_unknown, QString::fromUtf8("５"), Qt::NoModifier, ""},
    {"zero replacing a digit", "4", true, Qt::Key_0, "0", Qt::NoModifier, "4"},
    {"letter replacing a digit", "4", true, Qt::Key_X, "x", Qt::NoModifier, "4"},
    {"backspace", "5", false, Qt::Key_Backspace, "\b", Qt::NoModifier, ""},
    {"Delete, a key-down action", "5", true, Qt::Key_Delete, "", Qt::NoModifier, ""},
    {"Ctrl+V paste", "", false, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier, ""},
    {"Ctrl+X cut", "5", true, Qt::Key_X, QString(QChar(0x18)), Qt::ControlModifier, "5"},
    {"Ctrl+Z undo", "5", false, Qt::Key_Z, QString(QChar(0x1A)), Qt::ControlModifier, "5"},
    {"second character beyond the limit", "5", false, Qt::Key_6, "6", Qt::NoModifier, "5"},
    {"digit replacing the selection", "5", true, Qt::Key_6, "6", Qt::NoModifier, "6"},
    {"full stop beyond the limit", "5", false, Qt::Key_Period, ".", Qt::NoModifier, "5"},
};

TEST(CellTyping, OnlyDigitsOneToNineFullStopAndBackspaceChangeACellOfOneCharacter)
{
    // A digit that the cell would accept if typed, so an empty cell after Ctrl+V shows that
    // pasting itself is refused.
    QApplication::clipboard()->setText("7");
    RunPuzzleDialog([](CPuzzleDlg&) {
        const int index = 40;
        // All rows share one cell and one dialog, so each pass sets the text and selection anew
        // and depends on nothing from the row before.
        for (const Typing& t : kTyping) {
            CCellEdit& cell = g_cells[index];
            ClickWindow(cell.m_hWnd);
            // Setting text from the program bypasses the key filter, so it can prepare any
            // starting text.
            cell.SetWindowText(t.before);
            // SetSel(0, -1) selects the whole text; a start of -1 removes the selection instead,
            // leaving just the caret.
            if (t.selectAll)
                cell.SetSel(0, -1);
            else
                cell.SetSel(-1, -1);
            PressKeyWithText(t.key, t.text, t.modifiers);
            EXPECT_STREQ(CellText(index), t.after) << t.what;
        }
    });
}

TEST(CellTyping, CtrlCCopiesNothingFromACell)
{
    // A marker that no cell could hold, so any copy from the cell would show as a change.
    QApplication::clipboard()->setText("untouched");
    RunPuzzleDialog([](CPuzzleDlg&) {
        TypeIntoCell(0, "8");
        // With the 8 selected, an ordinary edit control would have something to copy.
        g_cells[0].SetSel(0, -1);
        PressKeyWithText(Qt::Key_C, QString(QChar(0x03)), Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QString("untouched"));
    });
}

TEST(CellTyping, TextSetByTheProgramIsNotFiltered)
{
    RunPuzzleDialog([](CPuzzleDlg&) {
        g_cells[3].SetWindowText("0");
        EXPECT_STREQ(CellText(3), "0");
    });
}

TEST(CellBrush, ExactlyOneBrushIsHeldAndTheDestructorReleasesIt)
{
    // Counts are compared with this starting value, because other objects in the process may hold
    // brushes of their own.
    const int before = LiveBrushCount();
    {
        // The inner block ends the cell's life before the final count is taken.
        CCellEdit cell;
        EXPECT_EQ(cell.m_crText, GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(cell.m_crBack, GetSysColor(COLOR_WINDOW));
        // A new cell has its colours but no brush; the first SetBackColor creates it.
        EXPECT_EQ(cell.m_brBack.GetSafeHandle(), nullptr);

        // The same colour twice and then another one: the count must stay at one above the start
        // each time, so replacing a brush has to release the previous one.
        for (COLORREF color : {RGB(1, 2, 3), RGB(1, 2, 3), RGB(200, 100, 50)}) {
            cell.SetBackColor(color);
            EXPECT_EQ(LiveBrushCount(), before + 1);
            EXPECT_EQ(cell.m_crBack, color);
            EXPECT_EQ(BrushColor(static_cast<HBRUSH>(cell.m_brBack.GetSafeHandle())), color);
        }
    }
    EXPECT_EQ(LiveBrushCount(), before);
}

TEST(CellBrush, SetTextColorLeavesTheBrushAlone)
{
    CCellEdit cell;
    cell.SetBackColor(RGB(9, 9, 9));
    // Kept to compare handles, as an equal colour alone would not show whether the brush had been
    // recreated.
    const HGDIOBJ brush = cell.m_brBack.GetSafeHandle();
    cell.SetTextColor(RGB(255, 0, 0));
    EXPECT_EQ(cell.m_crText, RGB(255, 0, 0));
    EXPECT_EQ(cell.m_brBack.GetSafeHandle(), brush);
}

} // namespace
