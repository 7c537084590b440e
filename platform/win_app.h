#pragma once
// CWinApp: the one application object, registered by its constructor, and the entry
// AfxWinMain that runs it.

#include "platform/cmd_target.h"
#include "platform/message_map.h"

#include <string>

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // A null name: the application is named after the executable (without extension).
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    // The application's message loop, until the main window is destroyed; returns ExitInstance().
    virtual int Run();
    // Exit processing; returns the exit code.
    virtual int ExitInstance();

    // Icon group `id` of the module that holds it, the image of the standard icon size.
    HICON LoadIcon(UINT id) const;
    // The appearance is the toolkit's; kept for the program's start-up sequence.
    BOOL Enable3dControls();

    afx_msg void OnHelp();

private:
    std::string m_appName;
};

CWinApp* AfxGetApp();
// The module that holds the program's resources.
HINSTANCE AfxGetInstanceHandle();
// The module that holds resource `name` of `type`.
HINSTANCE AfxFindResourceHandle(LPCTSTR name, unsigned type);
// No control container is needed: the program's windows host no OLE controls.
void AfxEnableControlContainer();
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPTSTR commandLine, int showCommand);
