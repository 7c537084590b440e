// The five buttons of the puzzle dialog and the transfers between the cells, the board and the
// entry snapshot behind them.

#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "engine/board.h"
#include "platform/accessibility.h"
#include "platform/message_box.h"
#include "platform/window_api.h"

#include <cstdlib>

namespace {

constexpr COLORREF kGivenColor = RGB(255, 69, 0); // orange-red, 0x000045FF
constexpr COLORREF kFoundColor = RGB(0, 0, 0);    // a fixed black, not the system text colour

// "输入数据不合法!" in code page 936, the program's narrow code page.
constexpr char kInvalidInput[] = "\xca\xe4\xc8\xeb\xca\xfd\xbe\xdd\xb2\xbb\xba\xcf\xb7\xa8!";
// "已知" (given) and "求得" (found): the cells' descriptions say what their colours show. A 0
// left where no solution was found is no found digit: "无解" (no solution).
constexpr char kGivenDescription[] = "\xd2\xd1\xd6\xaa";
constexpr char kFoundDescription[] = "\xc7\xf3\xb5\xc3";
constexpr char kUnsolvedDescription[] = "\xce\xde\xbd\xe2";

} // namespace

void CPuzzleDlg::OnSolve()
{
    if (!m_bCaptured) {
        m_bCaptured = true;
        CaptureSnapshot();
        ReadBoard();
    }
    if (IsBoardConsistent()) {
        g_bSolved = false;
        SolveFrom(0);
        ShowBoard();
    } else {
        // Cleared first, so the next Solve reads the corrected cells.
        m_bCaptured = false;
        AfxMessageBox(kInvalidInput, MB_OK, 0);
    }
}

void CPuzzleDlg::OnRestore()
{
    for (int i = 0; i < 81; ++i)
        g_cells[i].SetWindowText(g_strSnapshot[i]);
}

void CPuzzleDlg::OnClear()
{
    m_bCaptured = false;
    for (int i = 0; i < 81; ++i) {
        g_cells[i].SetWindowText("");
        g_strSnapshot[i].Empty();
    }
}

void CPuzzleDlg::OnSave()
{
    m_bCaptured = true;
    CaptureSnapshot();
    ReadBoard();
}

// The dialog is the application's main window: destroying it ends the modal run and the
// program, without EndDialog.
void CPuzzleDlg::OnExit()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

void CPuzzleDlg::CaptureSnapshot()
{
    for (int i = 0; i < 81; ++i)
        g_cells[i].GetWindowText(g_strSnapshot[i]);
}

void CPuzzleDlg::ReadBoard()
{
    CString str;
    for (int i = 0; i < 81; ++i) {
        g_cells[i].GetWindowText(str);
        g_nBoard[i / 9][i % 9] = std::atoi(str);
    }
}

// The colour goes in before the text; a cell filled at capture is a given. The description
// goes with the colour and stays as long as it does (edits and Clear keep both).
void CPuzzleDlg::ShowBoard()
{
    for (int i = 0; i < 81; ++i) {
        CString str;
        str.Format("%d", g_nBoard[i / 9][i % 9]);
        const bool bGiven = !g_strSnapshot[i].IsEmpty();
        g_cells[i].SetTextColor(bGiven ? kGivenColor : kFoundColor);
        const char* description = bGiven                     ? kGivenDescription
                                  : g_nBoard[i / 9][i % 9] == 0 ? kUnsolvedDescription
                                                                : kFoundDescription;
        SetHwndPropStr(g_cells[i].m_hWnd, PROPID_ACC_DESCRIPTION, description);
        g_cells[i].SetWindowText(str);
    }
}
