// CWnd on a system window, with the framework's rules: a permanent map from handles to the
// objects that own them (a window without one has no CWnd), subclassing of the window's
// procedure, Default() as the replaced procedure on the current message, and the parent's
// default processing of a control-colour request reflected to the control (WM_REFLECT_BASE +
// WM_CTLCOLOR, wParam the context, lParam the CTLCOLOR_ kind), whose non-null brush wins.

#include "platform/win32/window_internal.h"

#include "platform/cstring.h"
#include "platform/win32/wide_text.h"

#include <unordered_map>
#include <vector>

namespace {

struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Hold {
    CWnd* wnd = nullptr;
    WNDPROC previous = nullptr;
    std::vector<CurrentMessage> messages;
};

// Never destroyed: static CWnd objects look here when they are destroyed after main.
std::unordered_map<HWND, Hold>& Holds()
{
    static auto* holds = new std::unordered_map<HWND, Hold>;
    return *holds;
}

Hold* HoldOf(HWND hwnd)
{
    const auto found = Holds().find(hwnd);
    return found == Holds().end() ? nullptr : &found->second;
}

// The class of a plain window (Create without a class name): default processing only.
const wchar_t* PlainWindowClass()
{
    static const wchar_t kName[] = L"NuvrelWindow";
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kName;
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered ? kName : nullptr;
}

} // namespace

void AttachWindow(HWND hwnd, CWnd* wnd)
{
    Hold& hold = Holds()[hwnd];
    hold.wnd = wnd;
    wnd->m_hWnd = hwnd;
    hold.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
}

LRESULT CALLBACK FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Hold* hold = HoldOf(hwnd);
    if (!hold)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    CWnd* wnd = hold->wnd;
    hold->messages.push_back({message, wParam, lParam});
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // The handler may have destroyed the window, and with it the hold.
    if ((hold = HoldOf(hwnd)) != nullptr) {
        hold->messages.pop_back();
        if (message == WM_NCDESTROY) {
            wnd->m_hWnd = nullptr;
            Holds().erase(hwnd);
        }
    }
    return result;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    const Hold* hold = HoldOf(hwnd);
    return hold ? hold->wnd : nullptr;
}

// A child's rectangle is in its parent's client coordinates, a top-level window's on the
// screen, frame included, as the system takes them.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id)
{
    if (m_hWnd)
        return FALSE;
    const std::wstring wideClass = className && !IS_INTRESOURCE(className) ? WideFromCp936(className) : L"";
    const wchar_t* windowClass = wideClass.empty() ? PlainWindowClass() : wideClass.c_str();
    HWND parentHwnd = parent ? parent->m_hWnd : nullptr;
    if (!windowClass || ((style & WS_CHILD) && !parentHwnd))
        return FALSE;
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(UINT_PTR(id)) : nullptr;
    HWND hwnd = CreateWindowExW(exStyle, windowClass, windowName ? WideFromCp936(windowName).c_str() : nullptr,
                                style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                parentHwnd, menuOrId, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return FALSE;
    AttachWindow(hwnd, this);
    return TRUE;
}

LRESULT CWnd::Default()
{
    const Hold* hold = HoldOf(m_hWnd);
    if (!hold || hold->messages.empty())
        return 0;
    const CurrentMessage current = hold->messages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        if (CWnd* control = FromHandle(reinterpret_cast<HWND>(lParam)); control && control != this) {
            const LRESULT brush = control->SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR, wParam,
                                                       LPARAM(message - WM_CTLCOLORMSGBOX));
            if (brush)
                return brush;
        }
    }
    const Hold* hold = HoldOf(m_hWnd);
    if (!hold)
        return 0;
    return hold->previous ? CallWindowProcW(hold->previous, m_hWnd, message, wParam, lParam)
                          : DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CWnd::GetWindowText(CString& text) const
{
    const int length = GetWindowTextLengthW(m_hWnd);
    std::wstring wide(std::size_t(length) + 1, L'\0');
    wide.resize(std::size_t(GetWindowTextW(m_hWnd, wide.data(), length + 1)));
    const std::string cp936 = Cp936FromWide(wide);
    text = CString(cp936.data(), int(cp936.size()));
}

void CWnd::SetWindowText(LPCTSTR text)
{
    SetWindowTextW(m_hWnd, WideFromCp936(text ? text : "").c_str());
}

DWORD CWnd::GetStyle() const
{
    return DWORD(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    return reinterpret_cast<HICON>(SendMessageW(m_hWnd, WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL, 0));
}
