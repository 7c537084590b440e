/*
 * Checks the conversions between UTF-8 and code page 936, then the string class's formatting,
 * comparison and joining. One sample is converted while statics are initialised and checked once
 * the tests run. The tables pin down how many question marks bad input yields and which
 * neighbouring bytes survive.
 */
#include "platform/cstring.h"

#include <gtest/gtest.h>

namespace {

// "输入数据不合法!" in code page 936, as the program holds it.
const char kInvalidInput936[] = "\xCA\xE4\xC8\xEB\xCA\xFD\xBE\xDD\xB2\xBB\xBA\xCF\xB7\xA8!";

// Converted during static initialisation, before main() and before any toolkit object.
const std::string g_convertedBeforeMain = Cp936ToUtf8(kInvalidInput936);

TEST(Cp936, ConversionWorksDuringStaticInitialisation)
{
    EXPECT_EQ(g_convertedBeforeMain, "输入数据不合法!");
}

TEST(Cp936, ChineseTextRoundTrips)
{
    EXPECT_EQ(Cp936ToUtf8(kInvalidInput936), "输入数据不合法!");
    EXPECT_EQ(Utf8ToCp936("输入数据不合法!"), kInvalidInput936);
    // A character lost on the way out would come back as a question mark and fail the comparison;
    // the empty string and the tab must pass through too.
    for (const char* utf8 : {"关于 Nuvrel(&A)...", "求解 还原 保存 清空 退出", "€ 100", "", "a\tb"})
        EXPECT_EQ(Cp936ToUtf8(Utf8ToCp936(utf8)), utf8) << utf8;
}

struct LossyCase {
    const char* what;
    std::string input;
    std::string expected;
};

TEST(Cp936, UnencodableCharactersBecomeOneQuestionMarkEach)
{
    // A valid character that has no encoding gives one mark however many bytes it takes, so the
    // four-byte emoji gives one. Malformed input gives one per byte: the three-byte surrogate
    // gives three.
    const LossyCase cases[] = {
        {"emoji (4-byte UTF-8)", "a😀b", "a?b"},
        {"Latin letter outside 936", "ÿ", "?"},
        {"Hangul", "한", "?"},
        {"invalid UTF-8 lead byte", "x\xFFy", "x?y"},
        {"truncated UTF-8 sequence", "\xE4\xBD", "??"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"UTF-16 surrogate as UTF-8", "\xED\xA0\x80", "???"},
        {"mixed", "数😀独", "\xCA\xFD?\xB6\xC0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp936(c.input), c.expected) << c.what;
}

TEST(Cp936, InvalidBytesDecodeToQuestionMarks)
{
    // A byte that can't be a trail byte is not swallowed with its lead: CA 31 gives a mark and
    // then the digit 1. That literal is split because \xCA1 would read as one hex escape.
    const LossyCase cases[] = {
        {"lone lead byte at the end", "ab\xCA", "ab?"},
        {"lead byte before a digit keeps the digit", "\xCA" "1", "?1"},
        {"0xFF is no character", "\xFF", "?"},
#ifdef _WIN32
        // Windows' own table gives the user-defined area private-use characters.
        {"user-defined pair", "\xA1\x40", "\xEE\x93\x86"},
#else
        {"unassigned pair counts once", "\xA1\x40", "?"},
#endif
        {"lead byte then 0x7F", "\xB0\x7F", "?\x7F"},
        {"valid pair after junk", "\xFF\xCA\xFD", "?数"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp936ToUtf8(c.input), c.expected) << c.what;
}

TEST(CStringText, FormatAndComparison)
{
    CString s;
    s.Format("%d", 7);
    EXPECT_EQ(s, CString("7"));
    s.Format("%s=%03d %c", "x", 5, 'z');
    EXPECT_STREQ(s, "x=005 z");
    s.Format("%d", -12345678);
    // Eight digits and the minus sign.
    EXPECT_EQ(s.GetLength(), 9);
    // The result is 1001 characters long, so formatting into a small fixed buffer would cut it
    // short.
    std::string longText(1000, 'q');
    s.Format("%s!", longText.c_str());
    EXPECT_EQ(s.str(), longText + "!");

    EXPECT_TRUE(CString("") == CString());
    EXPECT_TRUE(CString("1") != CString("2"));
    EXPECT_LT(CString("1").Compare("2"), 0);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    // Null is accepted here and sorts before "b".
    EXPECT_GT(CString("b").Compare(nullptr), 0);
    CString t = nullptr;
    EXPECT_TRUE(t.IsEmpty());
    t = "5";
    t += CString("6");
    EXPECT_STREQ(t + CString("7"), "567");
    t.Empty();
    EXPECT_TRUE(t.IsEmpty());
}

} // namespace
