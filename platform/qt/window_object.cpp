// The members of CWnd that live on the layer's window record: the object behind a handle, the
// window's creation, the message being handled (for Default), and what the record keeps.

#include "platform/window.h"

#include "platform/qt/window_creation.h"
#include "platform/window_api.h"

#include <vector>

namespace {

WindowKind KindOfClass(LPCTSTR className)
{
    if (!className || IS_INTRESOURCE(className))
        return WindowKind::Plain;
    return KindOfClassName(className);
}

} // namespace

CWnd* CWnd::FromHandle(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record ? record->wnd : nullptr;
}

// A child's rectangle is in its parent's client pixels. For a top-level window the layer takes
// the rectangle as its client area on the screen (the window manager adds the frame).
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id)
{
    if (m_hWnd)
        return FALSE;
    WindowCreation creation;
    creation.kind = KindOfClass(className);
    creation.style = style;
    creation.exStyle = exStyle;
    creation.rect = QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    HWND parentHwnd = parent ? parent->m_hWnd : nullptr;
    if (style & WS_CHILD)
        creation.parent = parentHwnd;
    else
        creation.owner = parentHwnd;
    creation.id = (style & WS_CHILD) ? int(id) : 0;
    creation.textUtf8 = windowName ? Cp936ToUtf8(windowName) : std::string();
    creation.wnd = this;
    if ((style & WS_CHILD) && !creation.parent)
        return FALSE;
    return CreateLayerWindow(std::move(creation)) != nullptr;
}

LRESULT CWnd::Default()
{
    WindowRecord* record = LiveRecord(m_hWnd);
    if (!record || record->messages.empty())
        return 0;
    const CurrentMessage current = record->messages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

void CWnd::GetWindowText(CString& text) const
{
    const int length = ::GetWindowTextLength(m_hWnd);
    std::vector<char> buffer(std::size_t(length) + 1, '\0');
    const int copied = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
    text = CString(buffer.data(), copied);
}

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }

DWORD CWnd::GetStyle() const
{
    WindowRecord* record = LiveRecord(m_hWnd);
    return record ? record->style : 0;
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    WindowRecord* record = LiveRecord(m_hWnd);
    if (!record)
        return nullptr;
    return bigIcon ? record->bigIcon : record->smallIcon;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}
