// The five buttons on the real dialog: what each does to the cells, their colours, the
// snapshot, the board and the capture flag.

#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "engine/board.h"
#include "program_driver.h"
#include "res/resource.h"

#include <QFileInfo>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

// A COLORREF holds blue, green and red from the high byte down, so this is red 255, green 0x45 =
// 69, blue 0.
constexpr COLORREF kOrangeRed = 0x000045FF;
constexpr COLORREF kBlack = 0x00000000;

// The solution that the row-major, ascending search finds first on an empty grid.
const std::string kFirstGrid = "123456789456789123789123456214365897365897214"
                               "897214365531642978642978531978531642";

// Nine characters for each row, with a full stop for an empty cell. 30 cells are given and 51 are
// left to find.
const char kPuzzle[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6"
                       ".6....28....419..5....8..79";
// The expected grid in the same row-by-row order, so index i here and in kPuzzle means the same
// cell.
const std::string kPuzzleSolution = "534678912672195348198342567859761423426853791713924856"
                                    "961537284287419635345286179";

// The text colour each cell was last given, row by row: 'R' orange-red, 'B' black, '?' other.
std::string ColourMap()
{
    // Reads the stored colour, not the painted one. It therefore tells what a command assigned,
    // even for a cell that is now empty.
    std::string map;
    for (const CCellEdit& cell : g_cells)
        map += cell.m_crText == kOrangeRed ? 'R' : cell.m_crText == kBlack ? 'B' : '?';
    return map;
}

std::string GivensMap(const char* puzzle)
{
    std::string map;
    // Reads 81 characters whatever the string's length, so it takes full puzzles like kPuzzle, not
    // the short strings that EnterPuzzle accepts.
    for (int i = 0; i < 81; ++i)
        map += puzzle[i] == '.' ? 'B' : 'R';
    return map;
}

TEST(SolveCommand, EmptyGridIsFilledInBlack)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        ClickButton(dlg, IDC_SOLVE);
        // Many grids would be valid here; the exact match also pins the order in which the search
        // tries cells and digits.
        EXPECT_EQ(GridText(), kFirstGrid);
        EXPECT_EQ(ColourMap(), std::string(81, 'B'));
        EXPECT_TRUE(dlg.m_bCaptured);
        EXPECT_TRUE(g_bSolved);
    });
}

TEST(SolveCommand, GivensAreDrawnOrangeRedAndFoundDigitsBlack)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kPuzzleSolution);
        EXPECT_EQ(ColourMap(), GivensMap(kPuzzle));

        // The painted digits: inside a given there is orange-red ink and nothing dark; inside
        // a found digit's cell dark ink and nothing orange-red.
        const QImage image = GrabWindow(dlg.m_hWnd);
        // The layout numbers below are logical pixels, while pixelColor takes the image's own
        // pixels, so each coordinate is scaled by this ratio.
        const qreal ratio = image.devicePixelRatio();
        auto count = [&](int index, bool (*ink)(QColor)) {
            const int r = index / 9, c = index % 9;
            int n = 0;
            // Cells lie 25 pixels apart from an origin of 6, and two pixels are trimmed on each
            // side to keep borders out of the count. Index 78 is row 8, column 6, so y runs from
            // 208 to 228 and x from 158 to 178.
            for (int y = 6 + 25 * r + 2; y < 31 + 25 * r - 2; ++y)
                for (int x = 6 + 25 * c + 2; x < 31 + 25 * c - 2; ++x)
                    n += ink(image.pixelColor(int(x * ratio), int(y * ratio)));
            return n;
        };
        // The limits leave room for smoothed glyph edges. Pure orange-red (255, 69, 0) meets only
        // this test, and pure black only the next one.
        auto orangeRed = [](QColor p) { return p.red() > 200 && p.green() < 130 && p.blue() < 80; };
        auto dark = [](QColor p) { return p.red() < 110 && p.green() < 110 && p.blue() < 110; };
        // Cells 0, 1, 4 and 9 hold 5, 3, 7 and 6 in kPuzzle; cells 2, 3, 5 and 78 of the next loop
        // are empty in it.
        for (int given : {0, 1, 4, 9}) {
            EXPECT_GT(count(given, orangeRed), 0) << "given at " << given;
            EXPECT_EQ(count(given, dark), 0) << "given at " << given;
        }
        for (int found : {2, 3, 5, 78}) {
            EXPECT_GT(count(found, dark), 0) << "found digit at " << found;
            EXPECT_EQ(count(found, orangeRed), 0) << "found digit at " << found;
        }
    });
}

TEST(SolveCommand, SecondSolveShowsTheSameGridWhateverWasTypedBetween)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_SOLVE);
        // The cell is emptied first because it holds one character and would refuse a second. The
        // 9 typed next is wrong, as the solution has 4 there; the repeated Solve ignores it
        // because the first one captured the entries.
        g_cells[2].SetWindowText("");
        TypeIntoCell(2, "9");
        g_cells[80].SetWindowText("");
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kPuzzleSolution);
        EXPECT_EQ(ColourMap(), GivensMap(kPuzzle));
    });
}

TEST(SolveCommand, SaveThenEditThenSolveSolvesTheSavedPuzzle)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_SAVE);
        // Both edits come after the capture: a wrong digit in an empty cell and the removal of a
        // given. If Solve read the cells again, the result or the colours would differ.
        TypeIntoCell(2, "1");
        g_cells[0].SetWindowText("");
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kPuzzleSolution);
        EXPECT_EQ(ColourMap(), GivensMap(kPuzzle));
    });
}

TEST(RestoreCommand, AfterSolveShowsTheCapturedEntriesAndSolveAgainShowsTheSameSolution)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_SOLVE);
        ClickButton(dlg, IDC_RESTORE);
        std::string entries(kPuzzle);
        // GridText writes an empty cell as a space, while the puzzle string uses a full stop.
        for (char& ch : entries)
            ch = ch == '.' ? ' ' : ch;
        EXPECT_EQ(GridText(), entries);
        EXPECT_EQ(ColourMap(), GivensMap(kPuzzle)) << "Restore changes no colour";
        EXPECT_TRUE(dlg.m_bCaptured);
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kPuzzleSolution);
    });
}

TEST(RestoreCommand, BeforeAnyCaptureAndAfterClearEmptiesEveryCell)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        // Nothing has been captured yet, so the snapshot is empty and Restore wipes the typed
        // entries.
        ClickButton(dlg, IDC_RESTORE);
        EXPECT_EQ(GridText(), std::string(81, ' '));
        EXPECT_FALSE(dlg.m_bCaptured);

        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_SAVE);
        ClickButton(dlg, IDC_CLEAR);
        // Entered again so that the cells are full when Restore runs. Clear threw the saved
        // snapshot away, so Restore brings back blanks and not the puzzle.
        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_RESTORE);
        EXPECT_EQ(GridText(), std::string(81, ' '));
    });
}

TEST(SaveCommand, AfterSolveMakesTheWholeSolutionTheGivens)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_SOLVE);
        ClickButton(dlg, IDC_SAVE);
        for (int i = 0; i < 81; ++i)
            EXPECT_STREQ(g_strSnapshot[i], std::string(1, kPuzzleSolution[i]).c_str());
        // All 81 cells are now givens: the search has nothing left to find, and the whole grid
        // turns orange-red.
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kPuzzleSolution);
        EXPECT_EQ(ColourMap(), std::string(81, 'R'));
    });
}

TEST(ClearCommand, EmptiesCellsAndSnapshotKeepsColoursAndTheNextSolveReadsTheCells)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        ClickButton(dlg, IDC_SOLVE);
        // Remembered to show that Clear touches the cells and the snapshot but not the board.
        const int boardBefore = g_nBoard[8][8];
        ClickButton(dlg, IDC_CLEAR);
        EXPECT_EQ(GridText(), std::string(81, ' '));
        for (const CString& text : g_strSnapshot)
            EXPECT_TRUE(text.IsEmpty());
        EXPECT_FALSE(dlg.m_bCaptured);
        EXPECT_EQ(g_nBoard[8][8], boardBefore) << "Clear leaves the board";
        EXPECT_EQ(ColourMap(), GivensMap(kPuzzle)) << "Clear leaves the colours";

        TypeIntoCell(0, "9"); // last drawn orange-red
        // Typing does not recolour a cell. Cell 0 was a given in the last Solve and keeps that
        // colour until the next one.
        EXPECT_EQ(g_cells[0].m_crText, kOrangeRed);

        ClickButton(dlg, IDC_CLEAR);
        // Clear dropped the capture flag, so this Solve reads the empty cells. Had the old board
        // been used, kPuzzleSolution would appear instead of kFirstGrid.
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kFirstGrid) << "the old board must not reach the search";
    });
}

TEST(SolveCommand, FullStopCellIsSolvedAndDrawnAsAGiven)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        EnterPuzzle(kPuzzle);
        // A full stop is an entry but not a digit: the search fills the cell with 4 as if it were
        // empty, yet it is coloured as a given. Cell 3, truly empty, stays black for comparison.
        TypeIntoCell(2, ".");
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kPuzzleSolution);
        EXPECT_EQ(g_cells[2].m_crText, kOrangeRed);
        EXPECT_EQ(g_cells[3].m_crText, kBlack);
    });
}

TEST(SolveCommand, ConsistentBoardWithoutSolutionShowsZerosInBlackAndNoMessage)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        // Cell 8 could take only a 9, but cell 17, the end of the second row, already puts a 9 in
        // that column. No two entries conflict, so this is a failed search and not invalid input.
        EnterPuzzle("12345678.........9");
        bool boxSeen = false;
        WhenLoopRuns([&] { boxSeen = OpenModalBox(dlg.m_hWnd) != nullptr; });
        ClickButton(dlg, IDC_SOLVE);
        // Eight givens, the blocked cell, eight empty cells, the 9 at index 17 and 63 more empty
        // cells make 81.
        std::string expected = "12345678" "0" "00000000" "9" + std::string(63, '0');
        EXPECT_EQ(GridText(), expected);
        std::string colours = std::string(8, 'R') + "B" + std::string(8, 'B') + "R" +
                              std::string(63, 'B');
        EXPECT_EQ(ColourMap(), colours);
        EXPECT_FALSE(g_bSolved);
        EXPECT_TRUE(dlg.m_bCaptured);
        EXPECT_FALSE(boxSeen);
    });
}

TEST(SolveCommand, ConflictingEntriesBringTheModalMessageAndTheNextSolveReadsTheCellsAgain)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        // Two fives in the first row, at cells 0 and 4.
        EnterPuzzle("5...5");
        const std::string before = GridText();
        const std::string coloursBefore = ColourMap();
        ModalBoxView view;
        // Starts as true, so the later check fails unless the handler really ran while the box was
        // open.
        bool dialogEnabled = true;
        // Has to be armed before Solve is clicked, since that click does not return until the
        // message box is closed.
        WhenLoopRuns([&] {
            QWidget* box = OpenModalBox(dlg.m_hWnd);
            view = ViewOf(box);
            dialogEnabled = dlg.IsWindowEnabled();
            ClickBoxButton(box, QString::fromUtf8("确定"));
        });
        ClickButton(dlg, IDC_SOLVE);

        ASSERT_TRUE(view.found) << "no message box";
        EXPECT_TRUE(view.texts.contains(QString::fromUtf8("输入数据不合法!"))) << view.texts.join("|").toStdString();
        // The expected caption is the executable's name without its last extension, so the test
        // does not depend on what the test program is called.
        const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        EXPECT_EQ(view.caption, exeName);
        EXPECT_EQ(view.buttons, QStringList{QString::fromUtf8("确定")});
        EXPECT_FALSE(dialogEnabled) << "the message box must be modal over the dialog";
        EXPECT_TRUE(dlg.IsWindowEnabled());

        EXPECT_EQ(GridText(), before);
        EXPECT_EQ(ColourMap(), coloursBefore);
        // A rejected Solve leaves the flag down. That is why the corrected cell is read by the
        // next Solve below instead of a stored copy of the conflict.
        EXPECT_FALSE(dlg.m_bCaptured);

        // Back in the puzzle window, with the focus on the button that was pressed, the user
        // corrects the repeated digit.
        ASSERT_TRUE(WaitUntilActive(dlg.m_hWnd));
        EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_SOLVE)->m_hWnd);
        g_cells[4].SetWindowText("");
        TypeIntoCell(4, "7");
        ClickButton(dlg, IDC_SOLVE);
        EXPECT_STREQ(CellText(4), "7");
        EXPECT_EQ(g_cells[4].m_crText, kOrangeRed);
        EXPECT_TRUE(dlg.m_bCaptured);
    });
}

// The capture flag through every command from both of its states.
TEST(CaptureFlag, FollowsEveryCommandFromBothStates)
{
    // One transition: the flag before, the command, whether the entries conflict, and the flag
    // expected afterwards.
    struct Row {
        bool from;
        int command;
        bool conflicting; // the cells, and for a captured board the board, hold a repeat
        bool to;
    };
    // Save raises the flag even for conflicting entries, as it does not check them. Solve on such
    // a captured board lowers it again, which lets the user correct the cells.
    const Row rows[] = {
        {false, IDC_SOLVE, false, true},  {false, IDC_SOLVE, true, false},
        {false, IDC_SAVE, false, true},   {false, IDC_SAVE, true, true},
        {false, IDC_CLEAR, false, false}, {false, IDC_RESTORE, false, false},
        {true, IDC_SOLVE, false, true},   {true, IDC_SOLVE, true, false},
        {true, IDC_SAVE, false, true},    {true, IDC_CLEAR, false, false},
        {true, IDC_RESTORE, false, true},
    };
    for (const Row& row : rows) {
        RunPuzzleDialog([&](CPuzzleDlg& dlg) {
            // "11" repeats a digit in the first row; "1" alone has no conflict.
            EnterPuzzle(row.conflicting ? "11" : "1");
            if (row.from)
                ClickButton(dlg, IDC_SAVE); // captures what the cells hold
            // Confirms the starting state, so a setup that failed is not mistaken for a wrong
            // transition.
            ASSERT_EQ(dlg.m_bCaptured, row.from);
            // Only this combination brings up the message box. Without a handler to press its
            // button, the modal run would not end.
            if (row.conflicting && row.command == IDC_SOLVE)
                WhenLoopRuns([&] { ClickBoxButton(OpenModalBox(dlg.m_hWnd), QString::fromUtf8("确定")); });
            ClickButton(dlg, row.command);
            EXPECT_EQ(dlg.m_bCaptured, row.to)
                << "from " << row.from << " command " << row.command << " conflicting " << row.conflicting;
        });
    }
}

TEST(ExitCommand, DestroysTheWindowAndEndsTheModalRun)
{
    HWND window = nullptr;
    const INT_PTR result = RunPuzzleDialog([&](CPuzzleDlg& dlg) {
        // The handle is copied to the outer variable because `dlg` is available only inside the
        // callback, and the handle is tested again after the run.
        window = dlg.m_hWnd;
        ClickButton(dlg, IDC_EXIT);
        EXPECT_FALSE(::IsWindow(window));
    });
    EXPECT_EQ(result, -1) << "Exit ends the run without EndDialog";
    EXPECT_FALSE(::IsWindow(window));
    // The cell objects are global and outlive the dialog, but their windows must go with it.
    for (const CCellEdit& cell : g_cells)
        EXPECT_FALSE(::IsWindow(cell.m_hWnd));
}

} // namespace
