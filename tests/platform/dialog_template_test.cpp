// The template decoder on hand-made bytes: alignment, optional fields and malformed input.
#include "platform/dialog_template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds dialog templates in memory and checks what the decoder makes of them. The append methods
// return the object itself, so a chain of calls reads in the order of the fields in the template.
// Data gives a view into the builder's own vector, so the builder must outlive the view and must
// not grow while it is in use. One classic and one extended template serve both the field-by-field
// tests and the truncation test, which cuts them at each length short of the whole.
class TemplateBytes {
public:
    TemplateBytes& Word(WORD v)
    {
        // Low byte first, as templates are stored: 0x7F00 becomes 00 7F. Dword keeps the same
        // order by sending its low word first.
        m_bytes.push_back(BYTE(v));
        m_bytes.push_back(BYTE(v >> 8));
        return *this;
    }
    TemplateBytes& Dword(DWORD v) { return Word(WORD(v)).Word(WORD(v >> 16)); }
    TemplateBytes& Byte(BYTE v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    TemplateBytes& Text(const std::u16string& s)
    {
        for (char16_t c : s)
            Word(WORD(c));
        // The terminator is written even for an empty string, so Text(u"") equals Word(0), the
        // form used for an absent menu, class or title.
        return Word(0);
    }
    // The leading 0xFFFF tells the decoder that a number follows in place of a string.
    TemplateBytes& Ordinal(WORD v) { return Word(0xFFFF).Word(v); }
    TemplateBytes& Rect(short x, short y, short cx, short cy)
    {
        return Word(WORD(x)).Word(WORD(y)).Word(WORD(cx)).Word(WORD(cy));
    }
    TemplateBytes& Align()
    {
        // Alignment counts from the start of the template, which is index 0 of the vector. At a
        // multiple of four nothing is added.
        while (m_bytes.size() % 4)
            m_bytes.push_back(0xEE); // padding is skipped, whatever it holds
        return *this;
    }
    ResourceData Data() const { return {m_bytes.data(), m_bytes.size()}; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::vector<BYTE> m_bytes;
};

// Classic, no DS_SETFONT, an odd-length title so the item needs padding, a named class and an
// item id of 0xFFFF.
TemplateBytes ClassicWithoutFont()
{
    TemplateBytes t;
    // Bit 0x40 of the style (DS_SETFONT) is clear, so the items follow the title directly, with no
    // font block between.
    t.Dword(0x80C80080).Dword(0x11).Word(2).Rect(-3, 4, 100, 50);
    t.Word(0).Word(0).Text(u"ab");
    t.Align().Dword(0x50000000).Dword(0).Rect(1, 2, 3, 4).Word(0xFFFF);
    t.Text(u"MyClass").Ordinal(0x7F00).Word(0);
    t.Align().Dword(0x50010000).Dword(0x200).Rect(5, 6, 7, 8).Word(0x8000);
    t.Ordinal(0x80).Text(u"").Word(0);
    return t;
}

// Extended, with a font block, a menu name, a class ordinal, creation data in the first item
// and a second item after it.
TemplateBytes ExtendedWithFont()
{
    TemplateBytes t;
    // Version 1 and the 0xFFFF signature mark the extended form. Here the extended style comes
    // before the style, the reverse of the classic order, and bit 0x40 is set, so a font block
    // follows the title.
    t.Word(1).Word(0xFFFF).Dword(77).Dword(0x00040000).Dword(0x90CB00C0).Word(2).Rect(0, 0, 207, 193);
    t.Text(u"MENU").Ordinal(0x8002).Text(u"标题").Word(9).Word(700).Byte(1).Byte(134).Text(u"宋体");
    // The typeface ends at byte 58, so two padding bytes bring the first item to 60. Extended
    // items start with a help id and have a 32-bit control id.
    t.Align().Dword(5).Dword(0x20).Dword(0x50010000).Rect(163, 4, 34, 22).Dword(0xFFFFFFFF);
    t.Ordinal(0x81).Text(u"x").Word(3).Byte(0xA).Byte(0xB).Byte(0xC);
    // The three bytes of creation data end at byte 97, so the second item starts at 100. A decoder
    // that misjudged the data's length would read this item from the wrong place.
    t.Align().Dword(0).Dword(0).Dword(0x50020000).Rect(7, 162, 134, 24).Dword(1004);
    t.Ordinal(0x82).Ordinal(128).Word(0);
    return t;
}

TEST(DialogTemplateParse, ClassicSkipsTheFontBlockWithoutSetFontAndAlignsItems)
{
    const TemplateBytes bytes = ClassicWithoutFont();
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.Data(), t));
    EXPECT_FALSE(t.extended);
    EXPECT_EQ(t.style, 0x80C80080u);
    EXPECT_EQ(t.exStyle, 0x11u);
    // Stored as 0xFFFD; coordinates have to be read as signed 16-bit values.
    EXPECT_EQ(t.x, -3);
    EXPECT_EQ(t.cy, 50);
    EXPECT_TRUE(t.menu.text.empty());
    EXPECT_FALSE(t.menu.isOrdinal);
    EXPECT_EQ(t.title, "ab");
    EXPECT_EQ(t.pointSize, 0);
    EXPECT_TRUE(t.typeface.empty());
    ASSERT_EQ(t.items.size(), 2u);

    const DialogItemTemplate& a = t.items[0];
    EXPECT_EQ(a.style, 0x50000000u);
    // 0xFFFF becomes -1, while 0x8000 in the next item stays 32768, so the id cannot simply be
    // sign-extended.
    EXPECT_EQ(a.id, -1);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.cy, 4);
    EXPECT_FALSE(a.windowClass.isOrdinal);
    EXPECT_EQ(a.windowClass.text, "MyClass");
    EXPECT_TRUE(a.title.isOrdinal);
    EXPECT_EQ(a.title.ordinal, 0x7F00);

    const DialogItemTemplate& b = t.items[1];
    EXPECT_EQ(b.exStyle, 0x200u);
    EXPECT_EQ(b.id, 0x8000) << "only 0xFFFF means no id";
    EXPECT_TRUE(b.windowClass.isOrdinal);
    EXPECT_EQ(b.windowClass.ordinal, 0x80);
    EXPECT_FALSE(b.title.isOrdinal);
    EXPECT_TRUE(b.title.text.empty());
}

TEST(DialogTemplateParse, ExtendedReadsFontWeightItalicCharsetAndCreationData)
{
    const TemplateBytes bytes = ExtendedWithFont();
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.Data(), t));
    EXPECT_TRUE(t.extended);
    EXPECT_EQ(t.version, 1);
    EXPECT_EQ(t.signature, 0xFFFF);
    EXPECT_EQ(t.helpId, 77u);
    EXPECT_EQ(t.exStyle, 0x00040000u);
    EXPECT_EQ(t.style, 0x90CB00C0u);
    EXPECT_EQ(t.menu.text, "MENU");
    EXPECT_TRUE(t.windowClass.isOrdinal);
    EXPECT_EQ(t.windowClass.ordinal, 0x8002);
    EXPECT_EQ(t.title, "标题");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 700);
    EXPECT_EQ(t.italic, 1);
    EXPECT_EQ(t.charset, 134);
    EXPECT_EQ(t.typeface, "宋体");
    ASSERT_EQ(t.items.size(), 2u);

    const DialogItemTemplate& a = t.items[0];
    EXPECT_EQ(a.helpId, 5u);
    EXPECT_EQ(a.exStyle, 0x20u);
    EXPECT_EQ(a.id, -1) << "0xFFFFFFFF";
    EXPECT_EQ(a.windowClass.ordinal, 0x81);
    EXPECT_EQ(a.title.text, "x");
    EXPECT_EQ(a.creationData, (std::vector<BYTE>{0xA, 0xB, 0xC}));

    const DialogItemTemplate& b = t.items[1];
    EXPECT_EQ(b.id, 1004);
    EXPECT_EQ(b.style, 0x50020000u);
    EXPECT_EQ(b.x, 7);
    EXPECT_EQ(b.y, 162);
    EXPECT_EQ(b.windowClass.ordinal, 0x82);
    EXPECT_TRUE(b.title.isOrdinal);
    EXPECT_EQ(b.title.ordinal, 128);
    EXPECT_TRUE(b.creationData.empty());
}

TEST(DialogTemplateParse, EveryTruncationIsRejectedWithoutReadingPastTheEnd)
{
    for (const TemplateBytes& bytes : {ClassicWithoutFont(), ExtendedWithFont()}) {
        // Stops one byte short of the full size, since the whole template does parse. That is 94
        // cuts of the classic template and 134 of the extended one, including those inside the
        // last creation-data count.
        for (std::size_t n = 0; n < bytes.Size(); ++n) {
            // A copy of exactly n bytes, so the address sanitizer sees any overread.
            std::vector<BYTE> cut(bytes.Data().data, bytes.Data().data + n);
            DialogTemplate t;
            // A marker that shows a failed parse leaves the caller's structure as it was, with no
            // half-filled result.
            t.title = "untouched";
            EXPECT_FALSE(ParseDialogTemplate({cut.empty() ? nullptr : cut.data(), n}, t)) << n;
            EXPECT_EQ(t.title, "untouched") << n;
        }
    }
}

TEST(DialogTemplateParse, UnterminatedStringIsRejected)
{
    TemplateBytes t;
    // The item count is zero and the style asks for no font, so the title's missing terminator is
    // the one thing that can make the parse fail.
    t.Dword(0x80C80080).Dword(0).Word(0).Rect(0, 0, 1, 1).Word(0).Word(0).Word('a').Word('b');
    DialogTemplate out;
    EXPECT_FALSE(ParseDialogTemplate(t.Data(), out));
}

} // namespace
