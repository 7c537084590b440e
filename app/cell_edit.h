#pragma once
// CCellEdit: one square of the puzzle grid, an edit control that knows its place, paints in
// colours its owner sets, lets through only what may stand in a cell, and reports every
// key-down to its parent before handling it.

#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/gdi.h"

class CCellEdit : public CEdit {
public:
    CCellEdit();
    ~CCellEdit() override;

    void SetPosition(int row, int col);
    void SetTextColor(COLORREF color);
    // Replaces the background brush by a new one of `color` on every call.
    void SetBackColor(COLORREF color);

    // Not assigned by the constructor: the cells live in zero-initialised static storage.
    int m_nRow;
    int m_nCol;
    COLORREF m_crText;
    COLORREF m_crBack;
    // Holds no brush until the first SetBackColor; afterwards one of m_crBack.
    CBrush m_brBack;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};
