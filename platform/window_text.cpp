/*
 * Converts between the toolkit's strings and the code page 936 bytes that text messages carry in
 * their parameters.
 */
#include "platform/window_text_p.h"

#include "platform/cstring.h"

#include <algorithm>
#include <cstring>

QString TextFromParam(LPARAM text)
{
    const char* cp936 = reinterpret_cast<const char*>(text);
    return cp936 ? QString::fromStdString(Cp936ToUtf8(cp936)) : QString();
}

LRESULT CopyTextToParam(const QString& text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    const std::string cp936 = Utf8ToCp936(text.toStdString());
    // Size is at least 1 here, so the subtraction cannot wrap. A size of 4 copies at most three
    // bytes.
    std::size_t count = std::min<std::size_t>(cp936.size(), size - 1);
    std::memcpy(out, cp936.data(), count);
    out[count] = '\0';
    return LRESULT(count);
}

LRESULT TextLengthOf(const QString& text)
{
    return LRESULT(Utf8ToCp936(text.toStdString()).size());
}
