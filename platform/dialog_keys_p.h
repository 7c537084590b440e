#pragma once
// The keys a dialog takes before its controls see them: Tab and Shift+Tab move among the tab
// stops, Enter clicks the focused push button (else the default button, else IDOK), Escape
// sends IDCANCEL.

#include "platform/wintypes.h"

// TRUE when the dialog that `hwnd` belongs to took the key.
bool DialogTakesKey(HWND hwnd, unsigned virtualKey, bool shift, bool control);

// Gives a control the focus as the dialog manager does: an edit's text is selected first.
void DialogSetFocus(HWND control);
