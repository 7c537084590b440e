#pragma once
// CEdit: the single-line edit control.

#include "platform/window.h"

class CEdit : public CWnd {
public:
    CEdit() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // At most `maxChars` characters can be typed or pasted; 0 means the largest limit.
    void LimitText(int maxChars = 0);
    UINT GetLimitText() const;
    // Selects from `start` up to `end`; (0, -1) selects everything, (-1, ...) removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCTSTR newText, BOOL canUndo = FALSE);
    void Copy();
    void Cut();
    void Paste();
    void Clear();
    BOOL Undo();
    BOOL CanUndo() const;
};
