#include "platform/win_app.h"

#include "platform/cstring.h"
#include "platform/icon.h"
#include "platform/message_loop_p.h"
#include "platform/resources.h"
#include "platform/widget_disposal_p.h"
#include "platform/window.h"

#include <QApplication>

struct ModuleRecord {};

namespace {

CWinApp* g_app = nullptr;
ModuleRecord g_module;

} // namespace

CWinApp::CWinApp(LPCTSTR appName)
{
    if (appName) {
        m_appName = appName;
        m_pszAppName = m_appName.c_str();
    }
    m_hInstance = &g_module;
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    RunApplicationLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    const int code = QuitExitCode();
    ClearQuit();
    return code;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return LoadIcon(MAKEINTRESOURCE(id));
}

HICON CWinApp::LoadIcon(LPCTSTR name) const
{
    return ::LoadIcon(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
}

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return g_app; }

HINSTANCE AfxGetInstanceHandle() { return &g_module; }

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return &g_module;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, unsigned type)
{
    return AfxFindResourceHandle(name, MAKEINTRESOURCE(type));
}

void AfxEnableControlContainer(void*) {}

// Without a name of its own the application is named after the executable, without extension.
int AfxWinMain(HINSTANCE, HINSTANCE, LPTSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    ClearQuit();
    static std::string executableName;
    if (!app->m_pszAppName) {
        executableName = Utf8ToCp936(QCoreApplication::applicationName().toStdString());
        app->m_pszAppName = executableName.c_str();
    }
    int code = 0;
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        code = app->ExitInstance();
    } else {
        code = app->Run();
    }
    ReapDestroyedWidgets();
    return code;
}
