#include "platform/cstring.h"

#include "platform/code_page_internal.h"
#include "platform/resources.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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

// Converts character by character so that each one that cannot be carried over, and each
// malformed input sequence, becomes exactly one "?". ASCII is the same in both encodings.
template <typename CharLength>
std::string ConvertLossy(std::string_view in, CodePageDirection direction, CharLength charLength)
{
    std::string out;
    out.reserve(in.size() * 3 / 2);
    while (!in.empty()) {
        const std::size_t n = charLength(in);
        if (n == 0) {
            out += '?';
            in.remove_prefix(1);
            continue;
        }
        if (static_cast<unsigned char>(in[0]) < 0x80)
            out += in[0];
        else if (!ConvertCharacter(direction, in.substr(0, n), out))
            out += '?';
        in.remove_prefix(n);
    }
    return out;
}

} // namespace

std::string Cp936ToUtf8(std::string_view cp936)
{
    return ConvertLossy(cp936, CodePageDirection::kCp936ToUtf8, Cp936CharLength);
}

std::string Utf8ToCp936(std::string_view utf8)
{
    return ConvertLossy(utf8, CodePageDirection::kUtf8ToCp936, Utf8SequenceLength);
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
