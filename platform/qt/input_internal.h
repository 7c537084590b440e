#pragma once
// Input: toolkit events become window messages at one place (an event filter on each window's
// widget); a key event becomes the platform's key messages; and the keyboard focus as the
// layer knows it.

#include "platform/wintypes.h"

#include <vector>

class QFocusEvent;
class QKeyEvent;
class QWidget;

void InstallEventTranslation(QWidget* widget);
void RemoveEventTranslation(QWidget* widget);

// From a toolkit key event to the platform's key messages: the virtual-key code, whether it is
// a system key (Alt held, or F10), the lParam flags, and the character codes that the
// platform's character translation produces for it (code page 936 bytes, control characters
// included).
struct KeyTranslation {
    unsigned virtualKey = 0;
    bool systemKey = false;
    LPARAM lParam = 0;
    std::vector<unsigned> characters;
};

KeyTranslation TranslateKeyEvent(const QKeyEvent& event);
// Remembers which keys are down, for GetKeyState while a key message is handled.
void NoteKeyState(const QKeyEvent& event);
// Whether the Alt key being released was pressed alone (no other key since it went down).
bool AltTappedAlone();
void ForgetAltTap();

// The layer's focus is authoritative: SetFocus sends WM_KILLFOCUS / WM_SETFOCUS at once,
// whether or not the toolkit window is active, and focus changes the toolkit makes by itself
// (a click, window activation) are brought into it.
void TranslateFocusEvent(HWND hwnd, QFocusEvent* event);
// SetFocus for Tab and Shift+Tab: from then on the window shows where the focus is, as the
// platform shows keyboard cues once the keyboard is used (a push button's focus frame).
HWND SetFocusByTab(HWND hwnd, bool backward);
// The focus leaves a window that is being destroyed (or a window inside it).
void ForgetFocusInside(HWND hwnd);
