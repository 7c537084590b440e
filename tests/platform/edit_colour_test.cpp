// Colour reflection: before an edit paints, its parent gets WM_CTLCOLOREDIT; the parent's
// default processing reflects it to the edit, whose CtlColor answer (text colour, text
// background, brush) is what the edit paints with. A null brush leaves the standard colours.

#include "window_test_support.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Paints a real edit into an image and tells by the colour of its pixels which answer was used.
// The text, its background and the fill each have a pure primary colour, so they cannot be
// mistaken for one another. The fixture creates the parent, then the edit and its brush; Paint
// enlarges the font and grabs the widget, which makes the edit ask for its colours through
// CtlColor.
constexpr COLORREF kText = RGB(255, 0, 0);
constexpr COLORREF kTextBackground = RGB(0, 0, 255);
constexpr COLORREF kFill = RGB(0, 255, 0);

class ColourEdit : public CEdit {
public:
    bool giveBrush = true;
    CBrush brush;
    int requests = 0;

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT)
    {
        ++requests;
        dc->SetTextColor(kText);
        dc->SetBkColor(kTextBackground);
        // The colours are set on the device context in either case, so the null answer has to
        // cancel them too.
        return giveBrush ? static_cast<HBRUSH>(brush.GetSafeHandle()) : nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Inside the border.
int CountPixels(const QImage& image, COLORREF colour)
{
    // Takes two pixels off each side, so the frame's own colour is not counted as text.
    const QImage inside = image.copy(image.rect().adjusted(2, 2, -2, -2));
    const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    int n = 0;
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            n += (inside.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return n;
}

QImage Paint(ColourEdit& edit)
{
    QWidget* widget = Widget(edit);
    QFont big = widget->font();
    // Thick strokes leave pixels in the pure text colour; smoothed edges are blends and do not
    // match exactly.
    big.setPixelSize(30);
    big.setBold(true);
    widget->setFont(big);
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class EditColour : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_CENTER, CRect(5, 5, 105, 55), &parent, 1));
        edit.brush.Attach(CreateSolidBrush(kFill));
        edit.SetWindowText("88");
    }
    // Declared before the edit, so it is destroyed after it.
    CWnd parent;
    ColourEdit edit;
};

TEST_F(EditColour, PaintsWithTheReflectedColoursAndBrush)
{
    QImage image = Paint(edit);
    EXPECT_GT(edit.requests, 0);
    // Just inside the border and away from the centred digits, so this pixel shows the brush.
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_GT(CountPixels(image, kText), 20);
    EXPECT_GT(CountPixels(image, kTextBackground), 20);
    // The thin border in the window-frame colour.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, qRgb(0, 0, 0) & 0xFFFFFF);
}

TEST_F(EditColour, NullBrushLeavesTheStandardColours)
{
    edit.giveBrush = false;
    QImage image = Paint(edit);
    // The handler was asked, so the standard colours below come from its null answer and not from
    // a missing request.
    EXPECT_GT(edit.requests, 0);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF,
              qRgb(GetRValue(window), GetGValue(window), GetBValue(window)) & 0xFFFFFF);
    EXPECT_EQ(CountPixels(image, kText), 0);
    EXPECT_EQ(CountPixels(image, kFill), 0);
    EXPECT_GT(CountPixels(image, GetSysColor(COLOR_WINDOWTEXT)), 20);
}

} // namespace
