#pragma once
// CButton: the push button. A click is WM_COMMAND with BN_CLICKED to the parent; what Enter
// does in a dialog is the dialog manager's decision, never the button's.

#include "platform/window.h"

class CButton : public CWnd {
public:
    CButton() = default;

    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
};
