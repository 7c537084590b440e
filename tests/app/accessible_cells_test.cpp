// What a screen reader learns of the cells through the toolkit's accessibility interfaces: each
// cell's place as its name, its text as its value, and after Solve whether its digit was given
// or found, as the colours show it; and what it hears after a board command, which rewrites
// cells while the focus stays on the command's button.

#include "app/process_objects.h"
#include "platform/qt/accessibility_internal.h"
#include "app/puzzle_dialog.h"
#include "program_driver.h"
#include "res/resource.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr COLORREF kOrangeRed = 0x000045FF;

const char kPuzzle[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6"
                       ".6....28....419..5....8..79";

QAccessibleInterface* AccessibleCell(int index)
{
    return QAccessible::queryAccessibleInterface(WidgetOf(g_cells[index]));
}

// Each cell's description, row by row: 'G' given (已知), 'F' found (求得), 'U' no solution (无解),
// '-' none, '?' other.
std::string DescriptionMap()
{
    std::string map;
    for (int i = 0; i < 81; ++i) {
        const QString description = AccessibleCell(i)->text(QAccessible::Description);
        map += description.isEmpty()                      ? '-'
               : description == QString::fromUtf8("已知") ? 'G'
               : description == QString::fromUtf8("求得") ? 'F'
               : description == QString::fromUtf8("无解") ? 'U'
                                                          : '?';
    }
    return map;
}

// The same map from the colours: 'G' orange-red, 'F' anything else.
std::string ColourMap()
{
    std::string map;
    for (const CCellEdit& cell : g_cells)
        map += cell.m_crText == kOrangeRed ? 'G' : 'F';
    return map;
}

TEST(AccessibleCells, EachCellIsNamedByItsRowAndColumnCountedFromOne)
{
    RunPuzzleDialog([](CPuzzleDlg&) {
        std::set<QString> names;
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                QAccessibleInterface* cell = AccessibleCell(r * 9 + c);
                EXPECT_EQ(cell->role(), QAccessible::EditableText);
                const QString name = cell->text(QAccessible::Name);
                EXPECT_EQ(name, QString::fromUtf8("第 %1 行，第 %2 列").arg(r + 1).arg(c + 1));
                names.insert(name);
            }
        }
        EXPECT_EQ(names.size(), 81u);
    });
}

TEST(AccessibleCells, ValueIsWhatTheCellShows)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        TypeIntoCell(40, "5");
        EXPECT_EQ(AccessibleCell(40)->text(QAccessible::Value), "5");
        EXPECT_EQ(AccessibleCell(41)->text(QAccessible::Value), "");
        ClickButton(dlg, IDC_SOLVE);
        for (int i = 0; i < 81; ++i)
            EXPECT_EQ(AccessibleCell(i)->text(QAccessible::Value), QString(CellText(i))) << "cell " << i;
    });
}

// Before Solve the colours tell nothing, and no cell has a description. After it the
// description tells what the colour does, and stays while the colour stays: through edits and
// Clear, until the next Solve.
TEST(AccessibleCells, DescriptionTellsGivenFromFoundAsTheColoursDo)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        EXPECT_EQ(DescriptionMap(), std::string(81, '-'));

        ClickButton(dlg, IDC_SOLVE);
        std::string givens;
        for (char ch : std::string(kPuzzle))
            givens += ch == '.' ? 'F' : 'G';
        EXPECT_EQ(DescriptionMap(), givens);
        EXPECT_EQ(DescriptionMap(), ColourMap());

        ClickWindow(g_cells[2].m_hWnd);
        PressKey(Qt::Key_End);
        PressKey(Qt::Key_Backspace);
        PressKeyWithText(Qt::Key_4, "4");
        ASSERT_EQ(CellText(2), CString("4"));
        EXPECT_EQ(DescriptionMap(), givens);
        ClickButton(dlg, IDC_CLEAR);
        EXPECT_EQ(DescriptionMap(), givens);
        EXPECT_EQ(DescriptionMap(), ColourMap());

        // The next puzzle's own givens, at other places.
        EnterPuzzle("..1");
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(DescriptionMap(), "FFG" + std::string(78, 'F'));
        EXPECT_EQ(DescriptionMap(), ColourMap());
    });
}

// Without a solution the cells that were empty show 0, in the found colour; they are described
// as unsolved, not as found.
TEST(AccessibleCells, ZeroLeftByAnUnsolvablePuzzleIsNotDescribedAsFound)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        // Row 1 leaves its last cell only a 9, which column 9 already has.
        const std::string puzzle = "12345678.........9";
        EnterPuzzle(puzzle.c_str());
        ClickButton(dlg, IDC_SOLVE);
        std::string expected;
        for (int i = 0; i < 81; ++i) {
            const bool given = i < int(puzzle.size()) && puzzle[i] != '.';
            expected += given ? 'G' : 'U';
            if (!given) {
                EXPECT_EQ(CellText(i), CString("0")) << "cell " << i;
            }
        }
        EXPECT_EQ(DescriptionMap(), expected);
    });
}

// The window's notice after a command, or "" when it gave none.
QString NoticeAfter(CPuzzleDlg& dlg, int button)
{
    if (QObject* previous = AnnouncementOf(WidgetOf(dlg.m_hWnd)))
        previous->setProperty("text", QString());
    ClickButton(dlg, button);
    QTest::qWait(20);
    QObject* notice = AnnouncementOf(WidgetOf(dlg.m_hWnd));
    return notice ? QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name) : QString();
}

// Solve tells whether it filled the grid or found no solution (the empty cells then show 0),
// Restore and Clear how many cells they emptied; a command that changes no cell says nothing.
TEST(AccessibleCells, BoardCommandsAreFollowedByANoticeOfWhatTheyDidToTheGrid)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EXPECT_EQ(NoticeAfter(dlg, IDC_SOLVE), QString::fromUtf8("已填入 81 个编辑框"));
        EXPECT_EQ(NoticeAfter(dlg, IDC_SOLVE), QString());
        EXPECT_EQ(NoticeAfter(dlg, IDC_CLEAR), QString::fromUtf8("已清空 81 个编辑框"));
        EnterPuzzle(kPuzzle);
        EXPECT_EQ(NoticeAfter(dlg, IDC_SOLVE), QString::fromUtf8("已填入 51 个编辑框"));
        EXPECT_EQ(NoticeAfter(dlg, IDC_RESTORE), QString::fromUtf8("已清空 51 个编辑框"));
        EXPECT_EQ(NoticeAfter(dlg, IDC_SAVE), QString());
        EXPECT_EQ(NoticeAfter(dlg, IDC_CLEAR), QString::fromUtf8("已清空 30 个编辑框"));
        // No solution: 1 to 8 in the first row and 9 at the end of the second.
        EnterPuzzle("12345678.........9");
        EXPECT_EQ(NoticeAfter(dlg, IDC_SOLVE), QString::fromUtf8("已填入 72 个编辑框，都是 0"));
    });
}

} // namespace
