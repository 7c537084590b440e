// Window texts cross into the program as code page 936: the calls on handles, and the
// parameters of WM_GETTEXT, WM_GETTEXTLENGTH and WM_SETTEXT.

#include "platform/cstring.h"
#include "platform/messages.h"
#include "platform/qt/message_internal.h"
#include "platform/window_api.h"

#include <algorithm>
#include <cstring>

// Reads and sets texts by sending the window a message, so the window's own handler decides the
// answer. The helpers further down convert between those message parameters and QString. Sizes and
// lengths count code page 936 bytes, in which a Chinese character takes two.
int GetWindowText(HWND hwnd, LPTSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Leaves an empty string if the handler writes nothing.
    buffer[0] = '\0';
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text)
{
    return BOOL(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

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
    // One byte is kept for the terminator: "ABCDEF" with size 4 copies "ABC" and returns 3.
    std::size_t count = std::min<std::size_t>(cp936.size(), size - 1);
    std::memcpy(out, cp936.data(), count);
    out[count] = '\0';
    return LRESULT(count);
}

LRESULT TextLengthOf(const QString& text)
{
    return LRESULT(Utf8ToCp936(text.toStdString()).size());
}
