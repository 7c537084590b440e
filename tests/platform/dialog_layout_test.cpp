// The program's own templates laid out on the screen: dialog units become pixels through the
// dialog font's base units (6 x 12 for 9-point 宋体 at 96 dots per inch).

#include "window_test_support.h"

#include "platform/dialog_state_p.h"
#include "platform/dialog_units_p.h"
#include "res/resource.h"

#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Opens the program's puzzle and about dialogs, reads the live widgets and compares them with
// pixel figures worked out by hand from the templates. RunModal hands control to a lambda while
// the dialog is open; the lambda copies what it measures into locals and then calls EndDialog, and
// the comparisons follow once the run is over. The fixture checks the screen's resolution first,
// because the figures depend on it. The rounding that the figures rely on has a test of its own.
struct Placed {
    int id;
    QRect pixels;
};

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDiv(163, 6, 4), 245); // 244.5
    EXPECT_EQ(MulDiv(-163, 6, 4), -245);
    EXPECT_EQ(MulDiv(34, 6, 4), 51);
    EXPECT_EQ(MulDiv(5, 6, 4), 8); // 7.5
    EXPECT_EQ(MulDiv(7, 6, 4), 11); // 10.5
    // A zero divisor gives -1 instead of a division fault, so -1 alone does not tell a caller that
    // the division failed: MulDiv(-1, 1, 1) has the same result.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

class PuzzleTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so another resolution gives
        // one clear message instead of a row of wrong rectangles.
        ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0)
            << "the figures below hold at 96 dots per inch";
    }
};

TEST_F(PuzzleTemplate, ControlsSitWhereTheirDialogUnitsSay)
{
    CDialog dialog(IDD_PUZZLE);
    std::vector<Placed> placed;
    QSize client;
    int baseX = 0, baseY = 0;
    std::vector<int> tabOrder;
    QString caption;
    Qt::WindowFlags flags;
    RunModal(dialog, [&] {
        WindowRecord* record = LiveRecord(dialog.m_hWnd);
        baseX = record->dialog->baseUnitX;
        baseY = record->dialog->baseUnitY;
        client = Widget(dialog)->size();
        for (HWND child : record->children)
            placed.push_back({GetDlgCtrlID(child), Widget(child)->geometry()});
        tabOrder.push_back(GetDlgCtrlID(GetFocus()));
        // Five presses after the initial focus give six entries; the last shows that Tab wraps
        // round to IDC_SOLVE.
        for (int i = 0; i < 5; ++i) {
            Press(GetFocus(), Qt::Key_Tab);
            tabOrder.push_back(GetDlgCtrlID(GetFocus()));
        }
        caption = Widget(dialog)->windowTitle();
        flags = Widget(dialog)->windowFlags();
        dialog.EndDialog(0);
    });
    EXPECT_EQ(baseX, 6);
    EXPECT_EQ(baseY, 12);
    // 207 * 6 / 4 = 310.5 rounds to 311, and 193 * 12 / 8 = 289.5 rounds to 290.
    EXPECT_EQ(client, QSize(311, 290)); // 207 x 193 units
    const std::vector<Placed> expected = {
        {IDC_SOLVE, QRect(245, 6, 51, 33)},   // 163, 4, 34, 22
        {IDC_RESTORE, QRect(245, 54, 51, 33)}, // 163, 36
        {IDC_CLEAR, QRect(245, 150, 51, 33)},  // 163, 100
        {IDC_EXIT, QRect(245, 198, 51, 33)},   // 163, 132
        {0xFFFF, QRect(11, 243, 201, 36)},     // 7, 162, 134, 24
        {0xFFFF, QRect(221, 267, 80, 12)},     // 147, 178, 53, 8
        {IDC_SAVE, QRect(245, 102, 51, 33)},   // 163, 68
    };
    // Fatal, because the loop below indexes both lists by the same i.
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The mask lets a control without an id compare equal whether it reports -1 or 0xFFFF.
        EXPECT_EQ(placed[i].id & 0xFFFF, expected[i].id) << "control " << i;
        EXPECT_EQ(placed[i].pixels, expected[i].pixels) << "control " << i;
    }
    EXPECT_EQ(tabOrder, (std::vector<int>{IDC_SOLVE, IDC_RESTORE, IDC_CLEAR, IDC_EXIT, IDC_SAVE, IDC_SOLVE}));
    EXPECT_EQ(caption, QStringLiteral("Nuvrel v1.0"));
    // WS_EX_APPWINDOW: a window of its own on the taskbar, not a transient dialog.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
}

TEST_F(PuzzleTemplate, TemplateControlsUseTheDialogFontAndProgramControlsTheDefaultOne)
{
    CDialog dialog(IDD_PUZZLE);
    QString buttonFamily;
    int buttonPixels = 0;
    QFont cellFont;
    RunModal(dialog, [&] {
        QWidget* solve = Widget(GetDlgItem(dialog.m_hWnd, IDC_SOLVE));
        buttonFamily = QFontInfo(solve->font()).family();
        buttonPixels = solve->font().pixelSize();
        CEdit cell;
        cell.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(6, 6, 31, 31), &dialog, 1);
        // Read inside the lambda, since the edit is a local of it.
        cellFont = Widget(cell)->font();
        dialog.EndDialog(0);
    });
    EXPECT_EQ(buttonFamily, QStringLiteral("AR PL UMing CN"));
    EXPECT_EQ(buttonPixels, 12);
    EXPECT_EQ(cellFont, QApplication::font());
}

TEST_F(PuzzleTemplate, AboutBoxShowsItsIconAtItsNaturalSize)
{
    CDialog about(IDD_ABOUT);
    QRect iconRect;
    bool hasPixmap = false;
    RunModal(about, [&] {
        HWND iconStatic = LiveRecord(about.m_hWnd)->children.front();
        auto* label = qobject_cast<QLabel*>(Widget(iconStatic));
        ASSERT_NE(label, nullptr);
        iconRect = label->geometry();
        hasPixmap = !label->pixmap().isNull();
        about.EndDialog(0);
    });
    EXPECT_TRUE(hasPixmap);
    EXPECT_EQ(iconRect, QRect(17, 26, 32, 32)); // 11, 17 units; the icon's own 32 x 32
}

} // namespace
