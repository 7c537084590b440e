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
    void SetWindowText(LPCTSTR text);

    void GetClientRect(LPRECT rect) const;

    DWORD GetStyle() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsWindowEnabled() const;

    CMenu* GetSystemMenu(BOOL revert) const;
    HICON GetIcon(BOOL bigIcon) const;

    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int id) const;

    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The message path: the message map first, then the default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The default processing of the window's kind (edit, button, dialog, ...).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Handlers that map entries can bind; each runs the default processing.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
};
