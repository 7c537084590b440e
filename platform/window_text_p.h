#pragma once
// Window texts cross into the program as code page 936 (WM_GETTEXT, WM_SETTEXT).

#include "platform/wintypes.h"

#include <QString>

// WM_SETTEXT's lParam as toolkit text.
QString TextFromParam(LPARAM text);
// Copies `text` into WM_GETTEXT's buffer (wParam characters, the terminator included);
// returns the number of bytes copied without the terminator.
LRESULT CopyTextToParam(const QString& text, WPARAM size, LPARAM buffer);
// WM_GETTEXTLENGTH: the length in code page 936 bytes.
LRESULT TextLengthOf(const QString& text);
