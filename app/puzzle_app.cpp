#include "app/puzzle_app.h"

#include "app/puzzle_dialog.h"
#include "platform/messages.h"

BEGIN_MESSAGE_MAP(CPuzzleApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CPuzzleApp::CPuzzleApp() : CWinApp(NULL)
{
}

CPuzzleApp::~CPuzzleApp()
{
}

BOOL CPuzzleApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();

    CPuzzleDlg dlg;
    // As the main window it owns the boxes opened without an owner, and its destruction ends
    // the modal run.
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // FALSE: no message loop follows; the application ends.
    return FALSE;
}
