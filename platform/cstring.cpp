#include "platform/cstring.h"

#include "platform/resources.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

// Byte length of the well-formed UTF-8 sequence at `s` (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF); 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto trail = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    const unsigned char lead = b(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return trail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!trail(1) || !trail(2))
            return 0;
        if ((lead == 0xE0 && b(1) < 0xA0) || (lead == 0xED && b(1) >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!trail(1) || !trail(2) || !trail(3))
            return 0;
        if ((lead == 0xF0 && b(1) < 0x90) || (lead == 0xF4 && b(1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// Code page 936 is single-byte below 0x80 and double-byte from a lead byte 0x81..0xFE with a
// trail byte 0x40..0xFE other than 0x7F. Returns how many bytes one character takes at `s`
// (1 for a lone byte that starts no valid pair).
std::size_t Cp936CharLength(std::string_view s)
{
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x81 || lead > 0xFE || s.size() < 2)
        return 1;
    const auto trail = static_cast<unsigned char>(s[1]);
    return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
}

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != invalidHandle())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one character; false when the target cannot hold it (or there is no converter).
    bool Convert(std::string_view in, std::string& out)
    {
        if (m_cd == invalidHandle())
            return false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return false;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return true;
    }

private:
    static iconv_t invalidHandle() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd;
};

// Converts character by character so that each one that cannot be carried over, and each
// malformed input sequence, becomes exactly one "?". ASCII is the same in both encodings.
template <typename CharLength>
std::string ConvertLossy(std::string_view in, const char* to, const char* from, CharLength charLength)
{
    std::string out;
    out.reserve(in.size() * 3 / 2);
    Converter converter(to, from);
    while (!in.empty()) {
        const std::size_t n = charLength(in);
        if (n == 0) {
            out += '?';
            in.remove_prefix(1);
            continue;
        }
        if (static_cast<unsigned char>(in[0]) < 0x80)
            out += in[0];
        else if (!converter.Convert(in.substr(0, n), out))
            out += '?';
        in.remove_prefix(n);
    }
    return out;
}

} // namespace

std::string Cp936ToUtf8(std::string_view cp936)
{
    return ConvertLossy(cp936, "UTF-8", "CP936", Cp936CharLength);
}

std::string Utf8ToCp936(std::string_view utf8)
{
    return ConvertLossy(utf8, "CP936", "UTF-8", Utf8SequenceLength);
}

CString& CString::operator=(LPCTSTR text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

int CString::Compare(LPCTSTR text) const
{
    const int order = std::strcmp(m_text.c_str(), text ? text : "");
    return (order > 0) - (order < 0);
}

void CString::Format(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        m_text.clear();
        return;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<std::size_t>(length));
    m_text = std::move(text);
}

BOOL CString::LoadString(UINT id)
{
    std::string utf8;
    if (!LoadResourceString(id, utf8)) {
        m_text.clear();
        return FALSE;
    }
    m_text = Utf8ToCp936(utf8);
    return TRUE;
}
