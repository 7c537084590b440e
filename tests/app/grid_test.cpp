// The puzzle dialog's grid as created at start: ids, places, tab order, painted box colours,
// and the window's size behaviour.

#include "app/grid_layout.h"
#include "app/minimised_icon.h"
#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "platform/qt/painting_internal.h"
#include "program_driver.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A COLORREF keeps red in its lowest byte, so 0x008EE9E9 becomes red 0xE9, green 0xE9 and blue
// 0x8E.
QColor ColorOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(PuzzleGrid, CellsHaveColumnMajorIdsAndTouchingPixelRectangles)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                // The array runs by rows from 0 while the ids run by columns from 1: row 0, column
                // 1 is g_cells[1] with id 10, and row 1, column 0 is g_cells[9] with id 2.
                CCellEdit& cell = g_cells[r * 9 + c];
                EXPECT_EQ(cell.GetDlgCtrlID(), c * 9 + r + 1) << r << ", " << c;
                EXPECT_EQ(dlg.GetDlgItem(c * 9 + r + 1), &cell) << r << ", " << c;
                // The step equals the cell's width and height, so neighbours touch without
                // overlapping; the last column starts at 6 + 25 * 8 = 206.
                EXPECT_EQ(WidgetOf(cell)->geometry(), QRect(6 + 25 * c, 6 + 25 * r, 25, 25))
                    << r << ", " << c;
                EXPECT_EQ(cell.m_nRow, r);
                EXPECT_EQ(cell.m_nCol, c);
                EXPECT_TRUE(CellText(r * 9 + c).IsEmpty());
            }
        }
    });
}

TEST(PuzzleGrid, FocusStartsOnSolveAndTabRunsTheButtonsThenDownEachColumn)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        std::vector<HWND> order;
        for (int id : {IDC_SOLVE, IDC_RESTORE, IDC_CLEAR, IDC_EXIT, IDC_SAVE})
            order.push_back(dlg.GetDlgItem(id)->m_hWnd);
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r)
                order.push_back(CellHandle(r, c));
        // The first window is repeated at the end to check that Tab wraps: 5 buttons, 81 cells and
        // the repeat make 87 entries, reached with 86 Tabs.
        order.push_back(order.front());

        EXPECT_EQ(GetFocus(), order[0]);
        for (std::size_t i = 1; i < order.size(); ++i) {
            PressKey(Qt::Key_Tab);
            // One wrong stop would shift all the later ones, so the test ends at the first
            // mismatch.
            ASSERT_EQ(GetFocus(), order[i]) << "after " << i << " Tabs";
        }
    });
}

TEST(PuzzleGrid, CellsArePaintedInTheirBoxColour)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        const QImage image = GrabWindow(dlg.m_hWnd);
        ASSERT_FALSE(image.isNull());
        // The grabbed image is measured in device pixels and the cell places in logical ones, so
        // on a display scaled by 2 the point (10, 10) is read at (20, 20).
        const qreal ratio = image.devicePixelRatio();
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                // Inside the border, away from the centred text.
                const QPoint p(int((6 + 25 * c + 4) * ratio), int((6 + 25 * r + 4) * ratio));
                EXPECT_EQ(image.pixelColor(p), ColorOf(BoxColor(r, c))) << r << ", " << c;
            }
        }
        // The loop compares the pixels with BoxColor itself, so two fixed values are needed to
        // notice a change in that function. The two cells lie in neighbouring boxes.
        EXPECT_EQ(BoxColor(0, 0), COLORREF(0x008EE9E9));
        EXPECT_EQ(BoxColor(0, 3), COLORREF(0x00EEEEBB));
    });
}

// An edit's notifications reach the dialog as WM_COMMAND with the control's id, so a handler that
// looked at the id alone would take typing in these two cells for OK or Cancel.
TEST(PuzzleGrid, EditNotificationsOfCellsWithTheIdsOfOkAndCancelDoNotEndTheDialog)
{
    const INT_PTR result = RunPuzzleDialog([](CPuzzleDlg& dlg) {
        TypeIntoCell(0, "3"); // id 1, IDOK
        TypeIntoCell(9, "4"); // id 2, IDCANCEL
        PressKey(Qt::Key_Backspace);
        EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
        EXPECT_STREQ(CellText(0), "3");
        // RunPuzzleDialog ends a leftover run with IDCANCEL and a hung one with IDABORT, and the
        // two cells stand for IDOK and IDCANCEL. Getting IDRETRY back therefore shows that this
        // call, and nothing earlier, ended the dialog.
        dlg.EndDialog(IDRETRY);
    });
    EXPECT_EQ(result, IDRETRY);
}

TEST(PuzzleWindow, HasMinimiseAndMaximiseBoxesNoSizingBorderAndChildrenStayWhenMaximised)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        const DWORD style = dlg.GetStyle();
        EXPECT_EQ(style & WS_THICKFRAME, 0u);
        EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
        EXPECT_NE(style & WS_MAXIMIZEBOX, 0u);
        QWidget* window = WidgetOf(dlg);
        // The window manager may resize it (it offers maximise only then); it takes its size back.
        const QSize size = window->size();
        window->resize(size + QSize(40, 30));
        // The window need not take its size back inside resize(), so pending events are delivered
        // before the size is compared.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), size);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

        // The geometries are matched by position in the list, which works because findChildren
        // returns the same children in the same order before and after maximising.
        std::vector<QRect> before;
        for (QWidget* child : window->findChildren<QWidget*>())
            before.push_back(child->geometry());
        dlg.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        EXPECT_TRUE(dlg.IsZoomed());
        std::size_t i = 0;
        for (QWidget* child : window->findChildren<QWidget*>())
            EXPECT_EQ(child->geometry(), before[i++]);
        dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    });
}

// The expected offsets follow (client - icon + 1) / 2 with C++ integer division. A client of 20
// gives -11 / 2 = -5, where rounding down would give -6, and a client of 34 gives 3 / 2 = 1.
TEST(MinimisedIcon, IsCentredRoundingTowardZero)
{
    struct Case {
        int client, icon, offset;
    };
    for (const Case& k : {Case{20, 32, -5}, Case{0, 32, -15}, Case{31, 32, 0}, Case{32, 32, 0},
                          Case{33, 32, 1}, Case{34, 32, 1}, Case{100, 32, 34}}) {
        EXPECT_EQ(MinimisedIconOffset(k.client, k.icon), k.offset)
            << k.client << " - " << k.icon;
    }
}

TEST(MinimisedIcon, DragIconIsTheApplicationIcon)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        // Checked first, because the comparisons below would also hold if all the handles were
        // null.
        EXPECT_NE(dlg.m_hMainIcon, nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), dlg.m_hMainIcon);
        EXPECT_EQ(dlg.GetIcon(TRUE), dlg.m_hMainIcon);
        EXPECT_EQ(dlg.GetIcon(FALSE), dlg.m_hMainIcon);
    });
}

} // namespace

namespace {

// The window's own painting (its children are not drawn while it is minimised).
QImage OwnPainting(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Passing only DrawWindowBackground leaves out DrawChildren, so no cell or button can cover
    // the icon. Pixels that the window does not paint keep the transparent fill.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The application icon's image of the standard size, as the layer decoded it (its decoding,
// mask included, is the icon tests' business; here only where it is drawn counts).
std::vector<QImage> StandardSizeIconImages()
{
    // A missing icon or one of another size gives an empty list, which the caller asserts against;
    // otherwise its loops would check nothing.
    const IconRecord* icon = LiveIcon(AfxGetApp()->LoadIcon(IDI_APP));
    if (!icon || icon->pixmap.size() != QSize(32, 32))
        return {};
    return {icon->pixmap.toImage().convertToFormat(QImage::Format_ARGB32)};
}

bool IconDrawnAt(const QImage& painting, const QImage& icon, int x, int y)
{
    for (int iy = 0; iy < 32; ++iy) {
        for (int ix = 0; ix < 32; ++ix) {
            const QColor want = icon.pixelColor(ix, iy);
            // Only fully opaque icon pixels are compared, since the others let the background
            // through and have no fixed colour in the painting.
            if (want.alpha() == 255 && painting.pixelColor(x + ix, y + iy) != want)
                return false;
        }
    }
    return true;
}

TEST(MinimisedIcon, MinimisedWindowPaintsTheIconCentredInItsClientArea)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        const std::vector<QImage> icons = StandardSizeIconImages();
        ASSERT_FALSE(icons.empty());
        dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(dlg.IsIconic());
        CRect client;
        dlg.GetClientRect(&client);
        // The painting and the client rectangle are both taken before the restore, because both
        // must describe the minimised state.
        const QImage painting = OwnPainting(dlg.m_hWnd);
        dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);

        // The same rounding as in the offset test: a client width of 100 puts the icon at 69 / 2 =
        // 34.
        const int x = (client.Width() - 32 + 1) / 2;
        const int y = (client.Height() - 32 + 1) / 2;
        bool found = false;
        for (const QImage& icon : icons) {
            found = found || IconDrawnAt(painting, icon, x, y);
            // A shift by one pixel must not match, which shows that the position is exact and that
            // the icon has enough detail to tell.
            EXPECT_FALSE(IconDrawnAt(painting, icon, x + 1, y));
            EXPECT_FALSE(IconDrawnAt(painting, icon, x, y - 1));
        }
        EXPECT_TRUE(found) << "no 32 x 32 icon image at (" << x << ", " << y << ")";

        // Not minimised, the window paints as a dialog: no icon in the middle.
        const QImage normal = OwnPainting(dlg.m_hWnd);
        for (const QImage& icon : icons)
            EXPECT_FALSE(IconDrawnAt(normal, icon, x, y));
    });
}

} // namespace
