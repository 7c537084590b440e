// The compiled resource script as the program finds it: exactly the expected resources, both
// dialog templates field by field, and the string table.
#include "platform/cstring.h"
#include "platform/dialog_template.h"
#include "platform/resources.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

constexpr WORD kLang = 0x0804;

TEST(ResourceList, HoldsExactlyTheExpectedResourcesAllInLanguage2052)
{
    std::vector<std::tuple<unsigned, unsigned, WORD>> expected = {
        {RT_DIALOG, IDD_ABOUT, kLang}, {RT_DIALOG, IDD_PUZZLE, kLang},
        {RT_STRING, IDS_ABOUT_MENU / 16 + 1, kLang}, {RT_VERSION, 1, kLang},
        {RT_GROUP_ICON, IDI_APP, kLang}};
    for (unsigned image = 1; image <= 9; ++image)
        expected.emplace_back(RT_ICON, image, kLang);

    std::vector<std::tuple<unsigned, unsigned, WORD>> actual;
    for (const ResourceKey& k : ListResources())
        actual.emplace_back(k.type, k.id, k.language);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

TEST(ResourceList, LookupIsByTypeIdAndLanguage)
{
    EXPECT_TRUE(FindResourceData(RT_DIALOG, IDD_PUZZLE));
    EXPECT_FALSE(FindResourceData(RT_DIALOG, IDD_PUZZLE, 0x0409));
    EXPECT_FALSE(FindResourceData(RT_STRING, IDD_PUZZLE));
    EXPECT_FALSE(FindResourceData(RT_DIALOG, 101));
}

struct ExpectedItem {
    int id;
    WORD classOrdinal;
    const char* text; // nullptr: the title is an ordinal
    WORD titleOrdinal;
    DWORD style;
    short x, y, cx, cy;
};

void ExpectItems(const DialogTemplate& t, const std::vector<ExpectedItem>& expected)
{
    ASSERT_EQ(t.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogItemTemplate& item = t.items[i];
        const ExpectedItem& e = expected[i];
        EXPECT_EQ(item.id, e.id);
        EXPECT_TRUE(item.windowClass.isOrdinal);
        EXPECT_EQ(item.windowClass.ordinal, e.classOrdinal);
        EXPECT_EQ(item.title.isOrdinal, e.text == nullptr);
        if (e.text)
            EXPECT_EQ(item.title.text, e.text);
        else
            EXPECT_EQ(item.title.ordinal, e.titleOrdinal);
        EXPECT_EQ(item.style, e.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.helpId, 0u);
        EXPECT_EQ(item.x, e.x);
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.cx, e.cx);
        EXPECT_EQ(item.cy, e.cy);
        EXPECT_TRUE(item.creationData.empty());
    }
}

constexpr WORD kButton = 0x80, kStatic = 0x82;

TEST(ResourceTemplates, PuzzleDialogIsTheExtendedTemplateWithEveryValue)
{
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(FindResourceData(RT_DIALOG, IDD_PUZZLE), t));
    EXPECT_TRUE(t.extended);
    EXPECT_EQ(t.version, 1);
    EXPECT_EQ(t.signature, 0xFFFF);
    EXPECT_EQ(t.helpId, 0u);
    EXPECT_EQ(t.exStyle, 0x00040000u);
    EXPECT_EQ(t.style, 0x90CB00C0u);
    EXPECT_EQ(std::make_tuple(t.x, t.y, t.cx, t.cy), std::make_tuple(0, 0, 207, 193));
    EXPECT_FALSE(t.menu.isOrdinal);
    EXPECT_TRUE(t.menu.text.empty());
    EXPECT_FALSE(t.windowClass.isOrdinal);
    EXPECT_TRUE(t.windowClass.text.empty());
    EXPECT_EQ(t.title, "Nuvrel v1.0");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, 1);
    EXPECT_EQ(t.typeface, "宋体");
    ExpectItems(t, {
        {IDC_SOLVE, kButton, "求解", 0, 0x50010000, 163, 4, 34, 22},
        {IDC_RESTORE, kButton, "还原", 0, 0x50010000, 163, 36, 34, 22},
        {IDC_CLEAR, kButton, "清空", 0, 0x50010000, 163, 100, 34, 22},
        {IDC_EXIT, kButton, "退出", 0, 0x50010000, 163, 132, 34, 22},
        {-1, kStatic, "数独工作室 求解组\n\n作者：Nuvrel 开发组", 0, 0x50020000, 7, 162, 134, 24},
        {-1, kStatic, "2026年12月22日", 0, 0x50020000, 147, 178, 53, 8},
        {IDC_SAVE, kButton, "保存", 0, 0x50010000, 163, 68, 34, 22},
    });
}

TEST(ResourceTemplates, AboutBoxIsTheClassicTemplateWithEveryValue)
{
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(FindResourceData(RT_DIALOG, IDD_ABOUT), t));
    EXPECT_FALSE(t.extended);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.style, 0x80C800C0u);
    EXPECT_EQ(std::make_tuple(t.x, t.y, t.cx, t.cy), std::make_tuple(0, 0, 235, 55));
    EXPECT_FALSE(t.menu.isOrdinal);
    EXPECT_TRUE(t.menu.text.empty());
    EXPECT_FALSE(t.windowClass.isOrdinal);
    EXPECT_TRUE(t.windowClass.text.empty());
    EXPECT_EQ(t.title, "关于 Nuvrel");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.typeface, "宋体");
    ExpectItems(t, {
        {-1, kStatic, nullptr, IDI_APP, 0x50000003, 11, 17, 20, 20},
        {-1, kStatic, "Nuvrel 1.0 版", 0, 0x50020080, 40, 10, 119, 8},
        {-1, kStatic, "版权所有 (C) 2026 Nuvrel 开发组", 0, 0x50020000, 40, 25, 119, 8},
        {1, kButton, "确定", 0, 0x50030001, 178, 7, 50, 14},
        {-1, kStatic, "https://nuvrel.example.org", 0, 0x50020000, 40, 38, 119, 8},
    });
}

TEST(ResourceStrings, OnlyTheMenuTextIsInTheTable)
{
    std::string text;
    ASSERT_TRUE(LoadResourceString(IDS_ABOUT_MENU, text));
    EXPECT_EQ(text, "关于 Nuvrel(&A)...");
    // Every other slot of its block of 16, and ids from other blocks, hold nothing.
    for (unsigned id : {96u, 100u, 102u, 111u, 0u, 112u, 128u, 0xFFFFu}) {
        std::string other = "stale";
        EXPECT_FALSE(LoadResourceString(id, other)) << id;
        EXPECT_EQ(other, "stale") << id;
    }
}

TEST(CStringLoad, MenuTextArrivesInCodePage936)
{
    CString s;
    ASSERT_TRUE(s.LoadString(IDS_ABOUT_MENU));
    // 关于 in code page 936, then the ASCII rest.
    EXPECT_EQ(s, CString("\xB9\xD8\xD3\xDA Nuvrel(&A)..."));
}

TEST(CStringLoad, MissingIdFailsAndLeavesEmpty)
{
    for (UINT id : {0u, 100u, 102u, 0xFFFFu}) {
        CString s("stale");
        EXPECT_FALSE(s.LoadString(id)) << id;
        EXPECT_TRUE(s.IsEmpty()) << id;
    }
}

} // namespace
