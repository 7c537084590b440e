#pragma once
// Message boxes: modal over their owner (the application's main window for AfxMessageBox).

#include "platform/wintypes.h"

// On Windows the system's own declarations; elsewhere the layer's, written out here.
#ifdef _WIN32
#include <windows.h>
#else

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;

// Text and caption in code page 936. Returns the id of the button pressed (IDOK, ...).
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

#endif

// Captioned with the application's name; MB_OK carries the exclamation icon, as the framework adds.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
