// Code page 936 through the C library's iconv.

#include "platform/code_page_internal.h"

#include <iconv.h>

namespace {

// Owns one iconv descriptor for a single direction and converts one short piece of text per call;
// ConvertCharacter chooses between two of them. Copying is deleted because two owners would close
// the same descriptor twice.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != InvalidHandle())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Convert(std::string_view in, std::string& out)
    {
        if (m_cd == InvalidHandle())
            return false;
        // Null arguments return the descriptor to its initial state, so a call that failed midway
        // leaves nothing behind for this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        // An invalid or truncated sequence fails, as does a result over 16 bytes; out is then
        // still unchanged.
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return false;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return true;
    }

private:
    static iconv_t InvalidHandle() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd;
};

} // namespace

// A conversion descriptor holds state, so each thread keeps its own pair.
bool ConvertCharacter(CodePageDirection direction, std::string_view in, std::string& out)
{
    thread_local Converter toUtf8("UTF-8", "CP936");
    thread_local Converter toCp936("CP936", "UTF-8");
    return (direction == CodePageDirection::kCp936ToUtf8 ? toUtf8 : toCp936).Convert(in, out);
}
