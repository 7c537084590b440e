// The application object's bookkeeping, the same on every back-end; its run and its module are
// the back-end's.

#include "platform/win_app.h"

namespace {

CWinApp* theApp = nullptr;

} // namespace

CWinApp::CWinApp(LPCTSTR appName)
{
    if (appName) {
        m_appName = appName;
        m_pszAppName = m_appName.c_str();
    }
    theApp = this;
}

CWinApp::~CWinApp()
{
    if (theApp == this)
        theApp = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return theApp; }

void AfxEnableControlContainer() {}
