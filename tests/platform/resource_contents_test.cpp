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

// Compares the resources built into the program with literal values written out here, going
// through the platform layer's own lookup, parser and string functions. The list test pins the
// full set of keys. ExpectDialog does the template work: it finds a dialog by id, parses it and
// checks it field by field against an ExpectedDialog. The string tests read the same menu text
// twice, as UTF-8 and as a code page 936 CString, and pin how each way of loading behaves on a
// missing id.
constexpr WORD kLang = 0x0804;

TEST(ResourceList, HoldsExactlyTheExpectedResourcesAllInLanguage2052)
{
    // Strings are stored in blocks of 16, and the resource id is the block's number counted from
    // 1. A string id from 96 to 111 therefore lies in block 96 / 16 + 1 = 7.
    std::vector<std::tuple<unsigned, unsigned, WORD>> expected = {
        {ResourceType::kDialog, IDD_ABOUT, kLang}, {ResourceType::kDialog, IDD_PUZZLE, kLang},
        {ResourceType::kString, IDS_ABOUT_MENU / 16 + 1, kLang}, {ResourceType::kVersion, 1, kLang},
        {ResourceType::kIconGroup, IDI_APP, kLang}};
    // Each icon image is a resource of its own, beside the group that lists them.
    for (unsigned image = 1; image <= 9; ++image)
        expected.emplace_back(ResourceType::kIcon, image, kLang);

    std::vector<std::tuple<unsigned, unsigned, WORD>> actual;
    for (const ResourceKey& k : ListResources())
        actual.emplace_back(k.type, k.id, k.language);
    // The order of listing is not under test, so both sides are sorted. Whole vectors are
    // compared, so an extra or doubled resource fails as surely as a missing one.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

TEST(ResourceList, LookupIsByTypeIdAndLanguage)
{
    EXPECT_TRUE(FindResourceData(ResourceType::kDialog, IDD_PUZZLE));
    // There is no falling back to another language: the same type and id under 0x0409 must miss.
    EXPECT_FALSE(FindResourceData(ResourceType::kDialog, IDD_PUZZLE, 0x0409));
    EXPECT_FALSE(FindResourceData(ResourceType::kString, IDD_PUZZLE));
    EXPECT_FALSE(FindResourceData(ResourceType::kDialog, 101));
}

// The expected values of one control, filled by position, so the order of the fields matters. Only
// one of text and titleOrdinal is compared, and a null text selects the ordinal.
struct ExpectedItem {
    int id;
    WORD classOrdinal;
    const char* text; // nullptr: the title is an ordinal
    WORD titleOrdinal;
    DWORD style;
    short x, y, cx, cy;
};

struct ExpectedDialog {
    unsigned id;
    bool extended;
    DWORD exStyle, style;
    short x, y, cx, cy;
    const char* title;
    WORD pointSize, weight;
    BYTE italic, charset; // both 0 in a classic template, which has no such fields
    std::vector<ExpectedItem> items;
};

// Returns void because the fatal ASSERT macros need it. They leave only this function, not the
// calling test.
void ExpectDialog(const ExpectedDialog& e)
{
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(FindResourceData(ResourceType::kDialog, e.id), t));
    EXPECT_EQ(t.extended, e.extended);
    // An extended template opens with version 1 and signature 0xFFFF. The classic header has
    // neither field, and the parser must then report 0 for both.
    EXPECT_EQ(t.version, e.extended ? 1 : 0);
    EXPECT_EQ(t.signature, e.extended ? 0xFFFF : 0);
    EXPECT_EQ(t.helpId, 0u);
    EXPECT_EQ(t.exStyle, e.exStyle);
    EXPECT_EQ(t.style, e.style);
    EXPECT_EQ(std::make_tuple(t.x, t.y, t.cx, t.cy), std::make_tuple(e.x, e.y, e.cx, e.cy));
    EXPECT_FALSE(t.menu.isOrdinal);
    EXPECT_TRUE(t.menu.text.empty()) << "no menu";
    EXPECT_FALSE(t.windowClass.isOrdinal);
    EXPECT_TRUE(t.windowClass.text.empty()) << "the default dialog class";
    EXPECT_EQ(t.title, e.title);
    EXPECT_EQ(t.pointSize, e.pointSize);
    EXPECT_EQ(t.weight, e.weight);
    EXPECT_EQ(t.italic, e.italic);
    EXPECT_EQ(t.charset, e.charset);
    EXPECT_EQ(t.typeface, "宋体");

    // Fatal, because the loop indexes both vectors with the same i.
    ASSERT_EQ(t.items.size(), e.items.size());
    for (std::size_t i = 0; i < e.items.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogItemTemplate& item = t.items[i];
        const ExpectedItem& ei = e.items[i];
        EXPECT_EQ(item.id, ei.id);
        EXPECT_TRUE(item.windowClass.isOrdinal);
        EXPECT_EQ(item.windowClass.ordinal, ei.classOrdinal);
        EXPECT_EQ(item.title.isOrdinal, ei.text == nullptr);
        if (ei.text)
            EXPECT_EQ(item.title.text, ei.text);
        else
            EXPECT_EQ(item.title.ordinal, ei.titleOrdinal);
        EXPECT_EQ(item.style, ei.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.helpId, 0u);
        EXPECT_EQ(std::make_tuple(item.x, item.y, item.cx, item.cy), std::make_tuple(ei.x, ei.y, ei.cx, ei.cy));
        EXPECT_TRUE(item.creationData.empty());
    }
}

// Predefined window classes are stored in a template as ordinals instead of names.
constexpr WORD kButton = 0x80, kStatic = 0x82;

TEST(ResourceTemplates, PuzzleDialogIsTheExtendedTemplateWithEveryValue)
{
    // Controls stand in template order, which is also their tab order, not in order of position:
    // the save button comes last although its y of 68 puts it between two others.
    ExpectDialog({IDD_PUZZLE, true, 0x00040000, 0x90CB00C0, 0, 0, 207, 193, "Nuvrel v1.0", 9, 0, 0, 1, {
        {IDC_SOLVE, kButton, "求解", 0, 0x50010000, 163, 4, 34, 22},
        {IDC_RESTORE, kButton, "还原", 0, 0x50010000, 163, 36, 34, 22},
        {IDC_CLEAR, kButton, "清空", 0, 0x50010000, 163, 100, 34, 22},
        {IDC_EXIT, kButton, "退出", 0, 0x50010000, 163, 132, 34, 22},
        {-1, kStatic, "数独工作室 求解组\n\n作者：Nuvrel 开发组", 0, 0x50020000, 7, 162, 134, 24},
        {-1, kStatic, "2026年12月8日", 0, 0x50020000, 147, 178, 53, 8},
        {IDC_SAVE, kButton, "保存", 0, 0x50010000, 163, 68, 34, 22},
    }});
}

TEST(ResourceTemplates, AboutBoxIsTheClassicTemplateWithEveryValue)
{
    // The first control has no text: its title is the ordinal of the icon resource it shows.
    ExpectDialog({IDD_ABOUT, false, 0, 0x80C800C0, 0, 0, 235, 55, "关于 Nuvrel", 9, 0, 0, 0, {
        {-1, kStatic, nullptr, IDI_APP, 0x50000003, 11, 17, 20, 20},
        {-1, kStatic, "Nuvrel 1.0 版", 0, 0x50020080, 40, 10, 119, 8},
        {-1, kStatic, "版权所有 (C) 2026 Nuvrel", 0, 0x50020000, 40, 25, 119, 8},
        {1, kButton, "确定", 0, 0x50030001, 178, 7, 50, 14},
        {-1, kStatic, "https://nuvrel.example.org", 0, 0x50020000, 40, 38, 119, 8},
    }});
}

TEST(ResourceStrings, OnlyTheMenuTextIsInTheTable)
{
    std::string text;
    ASSERT_TRUE(LoadResourceString(IDS_ABOUT_MENU, text));
    EXPECT_EQ(text, "关于 Nuvrel(&A)...");
    // Every other slot of its block of 16, and ids from other blocks, hold nothing.
    for (unsigned id : {96u, 100u, 102u, 111u, 0u, 112u, 128u, 0xFFFFu}) {
        // The preset value shows that a failed lookup leaves the caller's string untouched.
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
        // Unlike LoadResourceString above, a failed CString load clears what the string held
        // before.
        CString s("stale");
        EXPECT_FALSE(s.LoadString(id)) << id;
        EXPECT_TRUE(s.IsEmpty()) << id;
    }
}

} // namespace
