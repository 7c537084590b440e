#pragma once
// Drawing contexts: CDC wraps a context handle; CPaintDC is the one valid while a window paints.

#include "platform/gdi.h"
#include "platform/rect.h"

class CWnd;

// The painting functions: the system's own on Windows; elsewhere the layer's.
#ifndef _WIN32
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
// Draws the icon at its natural size with its top-left corner at (x, y).
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
#endif

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;

    // The object wrapping a context handle (the one that made it, or one kept by the context).
    static CDC* FromHandle(HDC hdc);
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Each returns the previous colour.
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);

    BOOL DrawIcon(int x, int y, HICON icon);
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    HWND m_hWnd = nullptr;
    PAINTSTRUCT m_ps{};
};
