// Icons from the program's icon group: the image of the standard size, drawn on a paint DC,
// set as the window icon.

#include "window_test_support.h"

#include "res/resource.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class IconWindow : public CWnd {
public:
    HICON icon = nullptr;
    bool paintedIcon = false;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        paintedIcon = dc.DrawIcon(4, 4, icon);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IconWindow, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Icon, LoadsTheStandardSizeImageOnceAndSharesIt)
{
    HICON icon = AfxGetApp()->LoadIcon(IDI_APP);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(IDI_APP), RT_GROUP_ICON), MAKEINTRESOURCE(IDI_APP)));
    const POINT size = IconSize(icon);
    EXPECT_EQ(size.x, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(size.y, GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(999)), nullptr);
}

TEST(Icon, DrawIconPaintsOnThePaintDcInsideWmPaint)
{
    IconWindow window;
    window.icon = AfxGetApp()->LoadIcon(IDI_APP);
    ASSERT_TRUE(window.CreateEx(0, nullptr, "icon", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 40), nullptr, 0));
    QImage image = Widget(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(window.paintedIcon);
    // The icon's frame and tile differ from the background colour the erase left.
    const QRgb erased = image.pixel(1, 1);
    int iconPixels = 0;
    for (int y = 4; y < 36; ++y)
        for (int x = 4; x < 36; ++x)
            iconPixels += image.pixel(x, y) != erased;
    EXPECT_GT(iconPixels, 500);
}

TEST(Icon, SetIconGivesTheWindowItsIcon)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "icon", WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 40, 40), nullptr, 0));
    HICON icon = AfxGetApp()->LoadIcon(IDI_APP);
    EXPECT_EQ(window.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
    window.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    EXPECT_FALSE(Widget(window)->windowIcon().isNull());
    EXPECT_EQ(window.GetIcon(TRUE), icon);
}

} // namespace
