#pragma once
// The keyboard focus as the layer knows it. The layer's focus is authoritative: SetFocus sends
// WM_KILLFOCUS / WM_SETFOCUS at once, whether or not the toolkit window is active, and focus
// changes the toolkit makes by itself (a click, window activation) are brought into it.

#include "platform/wintypes.h"

class QFocusEvent;

void TranslateFocusEvent(HWND hwnd, QFocusEvent* event);
// The focus leaves a window that is being destroyed (or a window inside it).
void ForgetFocusInside(HWND hwnd);
