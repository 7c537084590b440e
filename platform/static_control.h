#pragma once
// CStatic: a text label, or with SS_ICON an icon shown at its natural size.

#include "platform/window.h"

constexpr UINT IDC_STATIC_NONE = 0xFFFF;

class CStatic : public CWnd {
public:
    CStatic() = default;

    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = IDC_STATIC_NONE);
    using CWnd::Create;

    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
};
