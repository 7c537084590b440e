#include "app/puzzle_dialog.h"

#include "app/about_box.h"
#include "app/cell_navigation.h"
#include "app/grid_layout.h"
#include "app/minimised_icon.h"
#include "app/process_objects.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/system_metrics.h"
#include "platform/win_app.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CPuzzleDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_SOLVE, OnSolve)
    ON_MESSAGE(WM_CELLKEY, OnCellKey)
    ON_BN_CLICKED(IDC_RESTORE, OnRestore)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_SAVE, OnSave)
    ON_BN_CLICKED(IDC_EXIT, OnExit)
END_MESSAGE_MAP()

CPuzzleDlg::CPuzzleDlg(CWnd* pParent) : CDialog(IDD_PUZZLE, pParent)
{
    m_hMainIcon = AfxGetApp()->LoadIcon(IDI_APP);
}

CPuzzleDlg::~CPuzzleDlg()
{
}

// No control is bound to data: all text moves through the board commands' transfers.
void CPuzzleDlg::DoDataExchange(CDataExchange*)
{
}

BOOL CPuzzleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Never a separator alone: both go in only when the item's text exists.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUT_MENU);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUT, strAboutMenu);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hMainIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hMainIcon));

    // Column by column, so the ids and the tab order run down each column after the buttons.
    UINT nID = 1;
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            CCellEdit& cell = g_cells[r * 9 + c];
            cell.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_CENTER, CellRect(r, c),
                        this, nID);
            cell.SendMessage(EM_LIMITTEXT, 1, 0);
            cell.SetPosition(r, c);
            cell.SetBackColor(BoxColor(r, c));
            ++nID;
        }
    }

    m_bCaptured = false;
    // TRUE: the dialog manager gives the focus to the first tab stop, the Solve button.
    return TRUE;
}

// The About item opens the About box; every other command is the system's own.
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

void CPuzzleDlg::OnPaint()
{
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    dc.DrawIcon(MinimisedIconOffset(rect.Width(), cxIcon),
                MinimisedIconOffset(rect.Height(), cyIcon), m_hMainIcon);
}

HCURSOR CPuzzleDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hMainIcon);
}

LRESULT CPuzzleDlg::OnCellKey(WPARAM, LPARAM lParam)
{
    const int target = NavigationTarget(*reinterpret_cast<const CELLKEYINFO*>(lParam));
    if (target >= 0)
        g_cells[target].SetFocus();
    return 0;
}
