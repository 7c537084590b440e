// The members of CWnd that are the same on every back-end: they go through the window
// functions, which each back-end provides.

#include "platform/window.h"

#include "platform/data_exchange.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/win_app.h"
#include "platform/window_api.h"

CWnd::~CWnd()
{
    // The handle may outlive its window, hence the IsWindow test. By now the derived parts of the
    // object are gone, so messages sent by the destruction meet CWnd's own virtual functions, not
    // an override.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    // Needed even when no window was left to destroy: an object registered as the main window
    // would otherwise stay behind as a dangling pointer in the application.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id)
{
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

void CWnd::GetClientRect(LPRECT rect) const
{
    // A failed query still gives the caller a defined, empty rectangle; a null pointer is left
    // alone.
    if (!::GetClientRect(m_hWnd, rect) && rect)
        *rect = RECT{0, 0, 0, 0};
}

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

void CWnd::DoDataExchange(CDataExchange*) {}

// The direction travels in the exchange object, and the class's DoDataExchange override does the
// transfer. The result is TRUE whatever the exchange did.
BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // DefWindowProc runs only for a message that nothing took; otherwise the handler's own value
    // is the answer.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// A command that no entry of the window takes (code 0, not from a control) goes on to the
// application object's map, as the framework routes commands.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT value = 0;
    if (DispatchToMessageMap(message, wParam, lParam, value)) {
        if (result)
            *result = value;
        return TRUE;
    }
    // With lParam 0, wParam 0x00000065 is offered to the application as command 101. 0x00010065
    // carries code 1 in its high word and falls through to the default processing.
    if (message == WM_COMMAND && HIWORD(wParam) == 0 && lParam == 0) {
        if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(LOWORD(wParam), 0)) {
            if (result)
                *result = 0;
            return TRUE;
        }
    }
    return FALSE;
}

// The arguments are ignored in these handlers: Default works on the message being handled, so an
// override that passes changed values up here does not change what is processed.
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

namespace afx_detail {

CDC* DcFromHandle(WPARAM hdc) { return CDC::FromHandle(reinterpret_cast<HDC>(hdc)); }

} // namespace afx_detail
