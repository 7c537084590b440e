// The application's run on the system: the module is the executable, the application's message
// loop is the system's, and WM_QUIT's code is the exit code.

#include "platform/win_app.h"

#include "platform/cstring.h"
#include "platform/resources.h"
#include "platform/win32/wide_text.h"
#include "platform/window.h"

namespace {

int quitCode = 0;

// The executable's file name without folder and extension.
std::string ExecutableName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.erase(0, path.find_last_of(L"\\/") + 1);
    if (const std::size_t dot = path.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        path.erase(dot);
    return Cp936FromWide(path);
}

} // namespace

int CWinApp::Run()
{
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    quitCode = got == 0 ? int(message.wParam) : -1;
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return quitCode;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return LoadIconW(AfxFindResourceHandle(MAKEINTRESOURCE(id), ResourceType::kIconGroup), MAKEINTRESOURCEW(id));
}

HINSTANCE AfxGetInstanceHandle()
{
    return GetModuleHandleW(nullptr);
}

// All resources are the executable's own.
HINSTANCE AfxFindResourceHandle(LPCTSTR, unsigned)
{
    return AfxGetInstanceHandle();
}

// Without a name of its own the application is named after the executable, without extension.
int AfxWinMain(HINSTANCE, HINSTANCE, LPTSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    static std::string executableName;
    if (!app->m_pszAppName) {
        executableName = ExecutableName();
        app->m_pszAppName = executableName.c_str();
    }
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
