#pragma once
// CPuzzleDlg: the program's main window, the dialog IDD_PUZZLE with the 9 x 9 grid of cells
// it creates at run time and the five board commands.

#include "platform/dialog.h"

class CPuzzleDlg : public CDialog {
public:
    explicit CPuzzleDlg(CWnd* pParent = NULL);
    ~CPuzzleDlg() override;

    // Loaded by the constructor; never destroyed by the dialog.
    HICON m_hMainIcon;
    // True while the board and the snapshot hold captured entries, so Solve does not read the
    // cells again. Left unset by the constructor; OnInitDialog clears it before any handler runs.
    bool m_bCaptured;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSolve();
    afx_msg LRESULT OnCellKey(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRestore();
    afx_msg void OnClear();
    afx_msg void OnSave();
    afx_msg void OnExit();

    // Transfers between the cells, the board and the snapshot, each over indexes 0..80.
    void CaptureSnapshot();
    void ReadBoard();
    void ShowBoard();

    DECLARE_MESSAGE_MAP()
};
