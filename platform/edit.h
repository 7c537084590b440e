#pragma once
// CEdit: the single-line edit control.

#include "platform/window.h"

class CEdit : public CWnd {
public:
    CEdit() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Selects from `start` up to `end`; (0, -1) selects everything, (-1, ...) removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
};
