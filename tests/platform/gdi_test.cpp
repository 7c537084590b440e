// Runs with no toolkit application object: cells use all of this during static
// initialisation and destruction.
#include "platform/gdi.h"

#include <gtest/gtest.h>

namespace {

// A brush made before main() and freed after it, as the cells do.
struct StaticCell {
    // Read while static objects are being constructed, so the colours must be available before
    // main() starts.
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF back = GetSysColor(COLOR_WINDOW);
    CBrush brush;
    StaticCell() { brush.Attach(CreateSolidBrush(RGB(233, 233, 142))); }
} g_staticCell;

TEST(SysColor, ClassicTableAnswersWithoutAnApplication)
{
    // A COLORREF is laid out as 0x00BBGGRR, which matters for the colours here whose channels
    // differ, such as the highlight.
    EXPECT_EQ(g_staticCell.text, 0x00000000u);
    EXPECT_EQ(g_staticCell.back, 0x00FFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x00FFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x00000000u);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x00C0C0C0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), 0x00000000u);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
}

TEST(SysColor, OutOfRangeIndexGivesZeroNotGarbage)
{
    EXPECT_EQ(GetSysColor(-1), 0u);
    // The first index past the end of the table.
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT + 1), 0u);
}

TEST(Brush, StaticBrushIsLiveWithItsColour)
{
    ASSERT_NE(g_staticCell.brush.GetSafeHandle(), nullptr);
    // RGB(233, 233, 142) is E9, E9, 8E in hex; with red in the lowest byte that reads 0x008EE9E9.
    EXPECT_EQ(BrushColor(g_staticCell.brush), 0x008EE9E9u);
}

TEST(Brush, CreateAndDeleteBalanceTheLiveCount)
{
    // Counts are compared with a starting value and not with zero, because the static cell holds a
    // brush during the whole run.
    const int before = LiveBrushCount();
    HBRUSH a = CreateSolidBrush(RGB(187, 238, 238));
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(LiveBrushCount(), before + 2);
    EXPECT_EQ(BrushColor(a), 0x00EEEEBBu);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_EQ(LiveBrushCount(), before + 1);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(LiveBrushCount(), before);
}

TEST(Brush, DeletingNullTwiceOrForeignHandleIsRefused)
{
    const int before = LiveBrushCount();
    // Colour 0 is black and makes an ordinary brush; after the first delete its handle is no
    // longer known, so a second delete fails and its colour reads as CLR_INVALID.
    HBRUSH a = CreateSolidBrush(0);
    ASSERT_TRUE(DeleteObject(a));
    EXPECT_FALSE(DeleteObject(a));
    EXPECT_EQ(BrushColor(a), CLR_INVALID);
    EXPECT_FALSE(DeleteObject(nullptr));
    int notABrush = 0;
    EXPECT_FALSE(DeleteObject(&notABrush));
    EXPECT_EQ(LiveBrushCount(), before);
}

TEST(CBrushOwnership, AttachOfNullLeavesItEmpty)
{
    CBrush brush;
    EXPECT_FALSE(brush.Attach(nullptr));
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    EXPECT_FALSE(brush.DeleteObject());
}

TEST(CBrushOwnership, DeleteObjectFreesAndEmpties)
{
    const int before = LiveBrushCount();
    CBrush brush;
    ASSERT_TRUE(brush.Attach(CreateSolidBrush(RGB(255, 69, 0))));
    EXPECT_EQ(LiveBrushCount(), before + 1);
    EXPECT_EQ(BrushColor(brush), 0x000045FFu);
    EXPECT_TRUE(brush.DeleteObject());
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    EXPECT_EQ(LiveBrushCount(), before);
    // The object is empty by now, so a second call has nothing to free and returns false.
    EXPECT_FALSE(brush.DeleteObject());
}

TEST(CBrushOwnership, DestructorFreesAHeldBrush)
{
    const int before = LiveBrushCount();
    {
        CBrush brush;
        ASSERT_TRUE(brush.CreateSolidBrush(RGB(9, 9, 9)));
        EXPECT_EQ(LiveBrushCount(), before + 1);
    }
    // Leaving the inner block runs the destructor, which frees the brush still held.
    EXPECT_EQ(LiveBrushCount(), before);
}

TEST(CBrushOwnership, SecondAttachIsRefusedSoNeitherBrushIsLost)
{
    const int before = LiveBrushCount();
    CBrush brush;
    HBRUSH first = CreateSolidBrush(1);
    HBRUSH second = CreateSolidBrush(2);
    ASSERT_TRUE(brush.Attach(first));
    EXPECT_FALSE(brush.Attach(second));
    EXPECT_EQ(brush.GetSafeHandle(), first);
    // A refused brush still belongs to the caller, who has to free it. The first one stays with
    // the object, hence the one extra live brush counted next.
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_EQ(LiveBrushCount(), before + 1);
}

TEST(CBrushOwnership, DetachHandsOverWithoutFreeing)
{
    const int before = LiveBrushCount();
    HBRUSH handle;
    {
        CBrush brush;
        ASSERT_TRUE(brush.CreateSolidBrush(RGB(4, 5, 6)));
        // From here on the caller owns the handle: the object is empty, its destructor frees
        // nothing, and the brush lives until the DeleteObject at the end.
        handle = static_cast<HBRUSH>(brush.Detach());
        EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    }
    EXPECT_EQ(LiveBrushCount(), before + 1);
    EXPECT_EQ(BrushColor(handle), RGB(4, 5, 6));
    EXPECT_TRUE(DeleteObject(handle));
}

} // namespace
