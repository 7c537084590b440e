// The Wine prefix the tests run in draws the dialogs' Chinese as Windows would: the Song face
// the resource script asks for by its Chinese name stands for AR PL UMing CN, which Wine has
// found among the host's fonts and which has every glyph of the dialogs' texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wchar_t kSongFace[] = L"\u5B8B\u4F53"; // 宋体
const wchar_t kUMingFace[] = L"AR PL UMing CN";
// The buttons' captions and the message for a repeated digit.
const wchar_t kDialogTexts[] =
    L"\u6C42\u89E3\u8FD8\u539F\u4FDD\u5B58\u6E05\u7A7A\u9000\u51FA"
    L"\u8F93\u5165\u6570\u636E\u4E0D\u5408\u6CD5";

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// A memory device context with a font selected into it, released when it goes. The font is
// asked for by face name with the default character set, as a dialog asks for its font.
class FontContext {
public:
    explicit FontContext(const wchar_t* face)
        : m_dc(CreateCompatibleDC(nullptr)),
          m_font(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face)),
          m_previous(SelectObject(m_dc, m_font))
    {
    }
    ~FontContext()
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous;
};

} // namespace

TEST(PrefixFonts, SongFaceIsSubstitutedByUMing)
{
    wchar_t value[64] = {};
    DWORD size = sizeof value;
    ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE,
                           L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                           kSongFace, RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), kUMingFace);
}

TEST(PrefixFonts, UMingIsAmongTheFaces)
{
    LOGFONTW wanted = {};
    wanted.lfCharSet = GB2312_CHARSET;
    wcscpy(wanted.lfFaceName, kUMingFace);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(found);
}

TEST(PrefixFonts, SongFaceDrawsTheDialogsTextsInUMing)
{
    FontContext context(kSongFace);
    // GetTextFace gives back the name asked for; the metrics name the face really chosen.
    const UINT size = GetOutlineTextMetricsW(context.Dc(), 0, nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    ASSERT_EQ(GetOutlineTextMetricsW(context.Dc(), size, metrics), size);
    const auto* family = reinterpret_cast<const wchar_t*>(
        buffer.data() + reinterpret_cast<UINT_PTR>(metrics->otmpFamilyName));
    EXPECT_EQ(std::wstring(family), kUMingFace);

    const int length = static_cast<int>(wcslen(kDialogTexts));
    WORD glyphs[64] = {};
    ASSERT_EQ(GetGlyphIndicesW(context.Dc(), kDialogTexts, length, glyphs,
                               GGI_MARK_NONEXISTING_GLYPHS),
              static_cast<DWORD>(length));
    for (int i = 0; i < length; ++i)
        EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex
                                     << static_cast<unsigned>(kDialogTexts[i]);
}
