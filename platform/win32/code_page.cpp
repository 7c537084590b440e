// Code page 936 through the system's own conversion tables.

#include "platform/code_page_internal.h"
#include "platform/cstring.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace {

constexpr UINT kCp936 = 936;

// Text of `codePage` as UTF-16; empty when it does not convert (with MB_ERR_INVALID_CHARS).
std::wstring ToWide(UINT codePage, std::string_view in, DWORD flags)
{
    if (in.empty())
        return {};
    const int units = MultiByteToWideChar(codePage, flags, in.data(), int(in.size()), nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring out(std::size_t(units), L'\0');
    MultiByteToWideChar(codePage, flags, in.data(), int(in.size()), out.data(), units);
    return out;
}

std::string FromWide(std::wstring_view in)
{
    if (in.empty())
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, in.data(), int(in.size()), nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string out(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, in.data(), int(in.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

} // namespace

bool ConvertCharacter(CodePageDirection direction, std::string_view in, std::string& out)
{
    const bool toUtf8 = direction == CodePageDirection::kCp936ToUtf8;
    const std::wstring wide = ToWide(toUtf8 ? kCp936 : CP_UTF8, in, MB_ERR_INVALID_CHARS);
    if (wide.empty())
        return false;
    if (toUtf8) {
        out += FromWide(wide);
        return true;
    }
    // No best fit: a character the code page lacks must fail, not turn into a look-alike.
    char buffer[8];
    BOOL usedDefault = FALSE;
    const int bytes = WideCharToMultiByte(kCp936, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), buffer,
                                          int(sizeof buffer), nullptr, &usedDefault);
    if (bytes <= 0 || usedDefault)
        return false;
    out.append(buffer, std::size_t(bytes));
    return true;
}

// Through UTF-8, so that what cannot be carried over becomes "?" exactly as CString converts.
std::wstring WideFromCp936(std::string_view cp936)
{
    return ToWide(CP_UTF8, Cp936ToUtf8(cp936), 0);
}

std::string Cp936FromWide(std::wstring_view wide)
{
    return Utf8ToCp936(FromWide(wide));
}
