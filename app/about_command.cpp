// The puzzle window's system-menu command handler: the About item opens the About box, every
// other command is the system's own.

#include "app/about_box.h"
#include "res/resource.h"
#include "ui/puzzle_dialog.h"

void CPuzzleDlg::OnSysCommand(UINT nID, LPARAM)
{
    // The low four bits of a system command are the system's own.
    if ((nID & 0xFFF0) == IDM_ABOUT) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        Default();
    }
}
