#include "app/cell_edit.h"

#include "app/cell_filter.h"
#include "app/cell_navigation.h"
#include "platform/accessibility.h"
#include "platform/window_api.h"

BEGIN_MESSAGE_MAP(CCellEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// The system colours are read once, here; a later change of scheme does not reach a cell.
CCellEdit::CCellEdit()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_crBack(GetSysColor(COLOR_WINDOW))
{
}

CCellEdit::~CCellEdit()
{
}

// The place is the cell's accessible name, "第 r 行，第 c 列" counted from 1: the edit has no
// label a screen reader could read instead.
void CCellEdit::SetPosition(int row, int col)
{
    m_nRow = row;
    m_nCol = col;
    CString strName;
    strName.Format("\xb5\xda %d \xd0\xd0\xa3\xac\xb5\xda %d \xc1\xd0", row + 1, col + 1);
    SetHwndPropStr(m_hWnd, PROPID_ACC_NAME, strName);
}

void CCellEdit::SetTextColor(COLORREF color)
{
    m_crText = color;
    InvalidateRect(m_hWnd, NULL, TRUE);
}

void CCellEdit::SetBackColor(COLORREF color)
{
    m_crBack = color;
    if (m_brBack.GetSafeHandle())
        m_brBack.DeleteObject();
    m_brBack.Attach(CreateSolidBrush(color));
    InvalidateRect(m_hWnd, NULL, TRUE);
}

// The parent hears of the key first, so an arrow key has moved the focus before this cell's
// edit control handles the same key.
void CCellEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    CELLKEYINFO info{std::int32_t(nChar), m_nRow, m_nCol};
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_CELLKEY, 0, reinterpret_cast<LPARAM>(&info));
    Default();
}

// A dropped character never reaches default processing, so it has no effect at all.
void CCellEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (!IsCellCharacter(nChar))
        return;
    Default();
}

// The same answer for every kind of colour request; a null brush leaves the parent's colours.
HBRUSH CCellEdit::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBack);
    return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
}
