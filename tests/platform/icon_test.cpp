// Icons from the program's icon group: the image of the standard size, drawn on a paint DC,
// set as the window icon with the best image of every size, and on a screen of more device
// pixels the image that fits them.

#include "window_test_support.h"

#include "platform/qt/painting_internal.h"

#include "res/resource.h"

#include <QImage>
#include <QSet>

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
    EXPECT_EQ(icon, LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(IDI_APP), ResourceType::kIconGroup), MAKEINTRESOURCE(IDI_APP)));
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
    EXPECT_EQ(window.GetIcon(TRUE), icon);
    // The same group as big and small icon offers each of its sizes once.
    const QList<QSize> sizes = Widget(window)->windowIcon().availableSizes();
    EXPECT_EQ(sizes.size(), 3);
    for (int size : {16, 32, 48})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

// The group holds each size in 16 colours, 256 colours and true colour with alpha: the images
// offered and drawn are the ones with the most colours, as the platform picks within a size.
TEST(Icon, EachSizeIsTheImageWithTheMostColours)
{
    IconRecord* icon = LiveIcon(AfxGetApp()->LoadIcon(IDI_APP));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->images.size(), 3u);
    for (const QImage& image : icon->images) {
        EXPECT_TRUE(image.hasAlphaChannel()) << image.width();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 16) << image.width();
    }
}

// The picture is a rounded tile: its corners are (mostly) transparent in every image, the 24-bit one
// without an alpha channel of its own included, whose AND mask says so.
TEST(Icon, CornersOutsideTheMaskAreTransparentInEveryImage)
{
    IconRecord* icon = LiveIcon(AfxGetApp()->LoadIcon(IDI_APP));
    ASSERT_NE(icon, nullptr);
    std::vector<QImage> images = icon->images;
    images.push_back(icon->pixmap.toImage());
    for (const QImage& image : images) {
        const int last = image.width() - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_LT(qAlpha(image.pixel(corner)), 128) << image.width() << " at " << corner.x() << "," << corner.y();
    }
}

// The image drawn at 32 px on a device of `ratio` device pixels per pixel: the group's own image
// where it has one of that many device pixels, else the next larger one, smoothly scaled to
// them, else the largest.
TEST(Icon, ImageForARatioComesFromTheGroupsImageThatFitsIt)
{
    IconRecord* icon = LiveIcon(AfxGetApp()->LoadIcon(IDI_APP));
    ASSERT_NE(icon, nullptr);
    auto groupImage = [&](int size) {
        for (const QImage& image : icon->images)
            if (image.width() == size)
                return image;
        return QImage();
    };
    const struct {
        qreal ratio;
        int devicePixels;
        int source;
    } cases[] = {{1, 32, 32}, {1.25, 40, 48}, {1.5, 48, 48}, {2, 64, 48}, {0.5, 16, 16}};
    for (const auto& c : cases) {
        const QPixmap image = IconPixmapFor(*icon, c.ratio);
        EXPECT_EQ(image.size(), QSize(c.devicePixels, c.devicePixels)) << c.ratio;
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(32, 32)) << c.ratio;
        const QImage expected = groupImage(c.source)
                                    .scaled(c.devicePixels, c.devicePixels, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.toImage().convertToFormat(QImage::Format_ARGB32), expected) << c.ratio;
    }
}

} // namespace
