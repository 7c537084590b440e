#pragma once
// The framework's hold on a system window: the window procedure of the framework takes the
// window's messages to its CWnd (the message map first, then the procedure it replaced, which is
// the window's default processing), and keeps the messages being handled for Default.

#include "platform/window.h"

// Makes `wnd` the object of `hwnd` and puts the framework's procedure in front of the window's
// own. The hold ends with WM_NCDESTROY, which clears wnd->m_hWnd.
void AttachWindow(HWND hwnd, CWnd* wnd);

// The framework's window procedure, for a message that reaches the window another way (the
// dialog procedure passes WM_INITDIALOG on through it).
LRESULT CALLBACK FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
