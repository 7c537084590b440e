#pragma once
// CWnd: an object that takes window messages, and that may have a window.
// The object exists without a window; Create (or a dialog template) gives it one, and
// m_hWnd is then a handle to the layer's window record, which owns the toolkit's widget.
// Constructing and destroying a CWnd without a window touches no toolkit state.

#include "platform/cmd_target.h"
#include "platform/cstring.h"
#include "platform/message_map.h"
#include "platform/messages.h"
#include "platform/rect.h"
#include "platform/styles.h"

class CDataExchange;
class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // Destroys the window when the object still has one.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object that takes the window's messages; null for no window.
    static CWnd* FromHandle(HWND hwnd);

    // className: "EDIT", "BUTTON", "STATIC", or null for a plain window.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();

    // Synchronous: returns after the window's handler (or its default processing) has run.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queued: delivered from the event loop.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Inside a handler: the window's default processing of the message being handled.
    LRESULT Default();

    CWnd* GetParent() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();

    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetWindowText(LPCTSTR text);

    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    void CenterWindow(CWnd* alternateOwner = nullptr);

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowVisible() const;
    BOOL ShowWindow(int command);

    CMenu* GetSystemMenu(BOOL revert) const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();

    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int id) const;

    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The message path: the message map first, then the default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The default processing of the window's kind (edit, button, dialog, ...).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone; the object may delete itself here.
    virtual void PostNcDestroy();

    // Handlers that map entries can bind; each runs the default processing.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg HCURSOR OnQueryDragIcon();
};
