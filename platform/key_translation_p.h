#pragma once
// From a toolkit key event to the platform's key messages: the virtual-key code, whether it is
// a system key (Alt held, or F10), the lParam flags, and the character codes that the
// platform's character translation produces for it (code page 936 bytes, control characters
// included).

#include "platform/wintypes.h"

#include <vector>

class QKeyEvent;

struct KeyTranslation {
    unsigned virtualKey = 0;
    bool systemKey = false;
    LPARAM lParam = 0;
    std::vector<unsigned> characters;
};

KeyTranslation TranslateKeyEvent(const QKeyEvent& event);

// Remembers which keys are down, for GetKeyState while a key message is handled.
void NoteKeyState(const QKeyEvent& event);
