/*
 * Carries the program from its entry to its exit code. AfxWinMain names the application,
 * initialises it and hands over to Run, whose loop lasts until a quit is posted; ExitInstance then
 * collects the code given with that quit.
 */
#include "platform/win_app.h"

#include "platform/cstring.h"
#include "platform/icon.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/widget_dispatch.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <QApplication>

struct ModuleRecord {};

namespace {

// Has no content; its address serves as the one instance handle.
ModuleRecord programModule;

} // namespace

int CWinApp::Run()
{
    RunApplicationLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    const int code = QuitExitCode();
    // A quit left pending would keep later loops from running.
    ClearQuit();
    return code;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(id), ResourceType::kIconGroup), MAKEINTRESOURCE(id));
}

HINSTANCE AfxGetInstanceHandle() { return &programModule; }

// All resources are the program's own.
HINSTANCE AfxFindResourceHandle(LPCTSTR, unsigned)
{
    return &programModule;
}


// Without a name of its own the application is named after the executable, without extension.
int AfxWinMain(HINSTANCE, HINSTANCE, LPTSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    ClearQuit();
    // Static because m_pszAppName keeps pointing into it after this function returns.
    static std::string executableName;
    if (!app->m_pszAppName) {
        executableName = Utf8ToCp936(QCoreApplication::applicationName().toStdString());
        app->m_pszAppName = executableName.c_str();
    }
    int code = 0;
    // InitInstance is not called when InitApplication fails.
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
