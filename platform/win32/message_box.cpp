// The framework's message box: the system's, captioned with the application's name, over the
// main window's last active popup, with the exclamation icon when MB_OK asks for none.

#include "platform/message_box.h"

#include "platform/win32/wide_text.h"
#include "platform/win_app.h"
#include "platform/window.h"

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    if ((type & MB_TYPEMASK) == MB_OK && (type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    CWinApp* app = AfxGetApp();
    HWND owner = nullptr;
    if (app && app->m_pMainWnd && IsWindow(app->m_pMainWnd->m_hWnd))
        owner = GetLastActivePopup(app->m_pMainWnd->m_hWnd);
    const std::wstring caption = WideFromCp936(app && app->m_pszAppName ? app->m_pszAppName : "");
    return MessageBoxW(owner, WideFromCp936(text ? text : "").c_str(), caption.c_str(), type);
}
