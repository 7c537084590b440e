// What the window system knows of the visible top-level windows on the desktop, for a test that
// drives the program from outside Wine: for each window its class, title, owner, state and client
// rectangle, its thread's keyboard focus and menu mode, and each of its own controls with its
// text as the control itself answers (WM_GETTEXT, also across processes). UTF-8 lines with tab
// separated fields; a text's control characters are written as \n, \r, \t and \\.
//   wine_window_probe.exe
//   window  HWND CLASS ENABLED OWNER X Y WIDTH HEIGHT CLIENT-X CLIENT-Y CLIENT-WIDTH CLIENT-HEIGHT TITLE
//           (the window's rectangle with its frame as Wine reckons it, then the client area's,
//           both on the screen)
//   focus   HWND ID MENU-MODE                    (ID 0 when the focus is not on a control of it)
//   control HWND ID CLASS STYLE X Y WIDTH HEIGHT TEXT   (position in the window's client area)
// Titles are not taken as arguments: Wine would convert a Unix argument in the host's locale.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string Escaped(const std::wstring& text)
{
    std::wstring out;
    for (const wchar_t c : text) {
        switch (c) {
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'\t': out += L"\\t"; break;
        case L'\\': out += L"\\\\"; break;
        default: out += c;
        }
    }
    return Utf8(out);
}

std::string Hex(const void* handle)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(handle)));
    return buffer;
}

// The text the window itself holds: an edit control keeps its own, which GetWindowText does not
// ask another process's window for. A window that does not answer within two seconds is "?".
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return L"?";
    std::vector<wchar_t> text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied))
        return L"?";
    return std::wstring(text.data(), copied < text.size() ? copied : text.size() - 1);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::string MenuMode(DWORD flags)
{
    if (flags & GUI_SYSTEMMENUMODE)
        return "system";
    if (flags & GUI_POPUPMENUMODE)
        return "popup";
    if (flags & GUI_INMENUMODE)
        return "menu";
    return "none";
}

std::string output;

void Line(const std::vector<std::string>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            output += '\t';
        output += fields[i];
    }
    output += '\n';
}

BOOL CALLBACK ReportControl(HWND control, LPARAM parentHandle)
{
    const HWND parent = reinterpret_cast<HWND>(parentHandle);
    if (GetParent(control) != parent)
        return TRUE;
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    char style[16];
    std::snprintf(style, sizeof style, "%08lx", static_cast<unsigned long>(GetWindowLongW(control, GWL_STYLE)));
    Line({"control", Hex(control), std::to_string(GetDlgCtrlID(control)), Utf8(ClassOf(control)), style,
          std::to_string(rect.left), std::to_string(rect.top), std::to_string(rect.right - rect.left),
          std::to_string(rect.bottom - rect.top), Escaped(TextOf(control))});
    return TRUE;
}

BOOL CALLBACK ReportWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    RECT frame;
    GetWindowRect(window, &frame);
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    Line({"window", Hex(window), Utf8(ClassOf(window)), IsWindowEnabled(window) ? "1" : "0",
          Hex(GetWindow(window, GW_OWNER)), std::to_string(frame.left), std::to_string(frame.top),
          std::to_string(frame.right - frame.left), std::to_string(frame.bottom - frame.top),
          std::to_string(origin.x), std::to_string(origin.y),
          std::to_string(client.right), std::to_string(client.bottom), Escaped(TextOf(window))});
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) {
        const int id = thread.hwndFocus && IsChild(window, thread.hwndFocus) ? GetDlgCtrlID(thread.hwndFocus) : 0;
        Line({"focus", Hex(thread.hwndFocus), std::to_string(id), MenuMode(thread.flags)});
    }
    EnumChildWindows(window, ReportControl, reinterpret_cast<LPARAM>(window));
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(ReportWindow, 0);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), output.data(), DWORD(output.size()), &written, nullptr);
    return written == output.size() ? 0 : 1;
}
