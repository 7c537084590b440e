// The keyboard as the platform reports it: the virtual-key code of a toolkit key, the
// character codes the key produces, and which keys are down (GetKeyState).

#include "platform/virtual_keys.h"

#include "platform/cstring.h"
#include "platform/messages.h"
#include "platform/qt/input_internal.h"

#include <QKeyEvent>

#include <set>

namespace {

// Modifiers as of the last key event noted. They are replaced whole each time, so a change missed
// in between is made good by the next key event.
Qt::KeyboardModifiers modifiersDown;
// Virtual-key codes pressed and not yet released; GetKeyState reads them for keys other than
// Shift, Ctrl and Alt.
std::set<unsigned> keysDown;
// Set by a press of Alt without Shift, Ctrl or Meta, and cleared by the press of another key or by
// ForgetAltTap. Alt's own release leaves it set, so it can still be read then.
bool altAlone = false;

// Keys whose virtual-key code does not follow from their character.
unsigned SpecialVirtualKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: break;
    }
    // Both ranges run without gaps, so the offset carries over: Key_F10 lies 9 past Key_F1 and
    // gives VK_F1 + 9, which is VK_F10.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + unsigned(key - Qt::Key_F1);
    // 0 sends VirtualKeyOf on to the keypad and character tables.
    return 0;
}

// The key a character is typed with on the US layout (the shifted signs share their key).
unsigned CharacterVirtualKey(int key)
{
    // Letters and digits have virtual-key codes equal to their ASCII codes, and the toolkit names
    // a letter key by its capital, shifted or not.
    if (key >= 'A' && key <= 'Z')
        return unsigned(key);
    if (key >= '0' && key <= '9')
        return unsigned(key);
    switch (key) {
    // A key pressed as '!' and released as '1', because Shift went up first, gives '1' both times,
    // so NoteKeyState erases the entry it inserted.
    case ')': return '0';
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ';': case ':': return VK_OEM_1;
    case '=': case '+': return VK_OEM_PLUS;
    case ',': case '<': return VK_OEM_COMMA;
    case '-': case '_': return VK_OEM_MINUS;
    case '.': case '>': return VK_OEM_PERIOD;
    case '/': case '?': return VK_OEM_2;
    case '`': case '~': return VK_OEM_3;
    case '[': case '{': return VK_OEM_4;
    case '\\': case '|': return VK_OEM_5;
    case ']': case '}': return VK_OEM_6;
    case '\'': case '"': return VK_OEM_7;
    default: return 0;
    }
}

// Keypad digits and operators have codes apart from the main block's: 5 gives VK_NUMPAD0 + 5. On
// 0, VirtualKeyOf falls back to CharacterVirtualKey.
unsigned KeypadVirtualKey(int key)
{
    if (key >= '0' && key <= '9')
        return VK_NUMPAD0 + unsigned(key - '0');
    switch (key) {
    case '*': return VK_MULTIPLY;
    case '+': return VK_ADD;
    case '-': return VK_SUBTRACT;
    case '.': return VK_DECIMAL;
    case '/': return VK_DIVIDE;
    default: return 0;
    }
}

// The order matters: the special table first, so a keypad key acting as an arrow gives VK_LEFT and
// keypad Enter gives VK_RETURN; then the keypad table, as the character table would turn a keypad
// 5 into a plain '5'. The result is 0 when no table knows the key.
unsigned VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (unsigned special = SpecialVirtualKey(key))
        return special;
    if (event.modifiers() & Qt::KeypadModifier)
        if (unsigned keypad = KeypadVirtualKey(key))
            return keypad;
    return CharacterVirtualKey(key);
}

// Ctrl with a letter gives the control characters 1 to 26; with [ \ ] the codes 0x1B-0x1D.
int ControlCharacter(int key)
{
    // Key_C lies 2 past Key_A, so Ctrl+C gives 3.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    switch (key) {
    case Qt::Key_BracketLeft: return 0x1B;
    case Qt::Key_Backslash: return 0x1C;
    case Qt::Key_BracketRight: return 0x1D;
    case Qt::Key_Space: return ' ';
    case Qt::Key_Backspace: return 0x7F;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0A;
    default: return -1;
    }
}

// Keys that produce a character of their own whatever the toolkit's text says.
int KeyCharacter(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return ' ';
    default: return -1;
    }
}

QString TypedText(const QKeyEvent& event)
{
    QString text = event.text();
    // Empty text, or text that opens with a control character, is passed over and the character is
    // worked out from the key code.
    bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable)
        return text;
    // The offscreen platform and synthesised events may carry no text.
    const int key = event.key();
    // Letter key codes are capitals, so without Shift the offset is counted from 'a': Key_C gives
    // 'c'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        bool upper = event.modifiers() & Qt::ShiftModifier;
        return QString(QChar(upper ? key : key - Qt::Key_A + 'a'));
    }
    // From '!' to '~' the key code is the character itself. Space is left out because
    // CharacterCodes has it from KeyCharacter before coming here.
    if (key > Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(key));
    return {};
}

std::vector<unsigned> CharacterCodes(const QKeyEvent& event, bool control, bool alt)
{
    std::vector<unsigned> codes;
    const int key = event.key();
    if (SpecialVirtualKey(key) && KeyCharacter(key) < 0)
        return codes; // caret keys, function keys, Delete, modifiers: no character
    // Ctrl+Alt goes on to the typed text, since the platform treats that pair as AltGr. Ctrl alone
    // with a key that has no control character, such as Ctrl+1, yields nothing rather than the
    // plain character.
    if (control && !alt) {
        int code = ControlCharacter(key);
        if (code >= 0)
            codes.push_back(unsigned(code));
        return codes;
    }
    if (int code = KeyCharacter(key); code >= 0) {
        codes.push_back(unsigned(code));
        return codes;
    }
    const QString text = TypedText(event);
    // One code per CP936 byte, so a Chinese character gives two, lead byte first. Taking each as a
    // BYTE keeps values above 0x7F from being sign-extended.
    for (BYTE byte : Utf8ToCp936(text.toStdString()))
        codes.push_back(byte);
    return codes;
}

} // namespace

KeyTranslation TranslateKeyEvent(const QKeyEvent& event)
{
    KeyTranslation out;
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool alt = mods & Qt::AltModifier;
    const bool control = mods & Qt::ControlModifier;
    const bool press = event.type() == QEvent::KeyPress;
    out.virtualKey = VirtualKeyOf(event);
    // Once Alt is released it is no longer among the modifiers, so the key itself is tested as
    // well. Ctrl makes an Alt combination an ordinary key, but F10 stays a system key.
    out.systemKey = (alt && !control) || out.virtualKey == VK_F10 || (out.virtualKey == VK_MENU && !control);

    WORD flags = 0;
    if (alt)
        flags |= KF_ALTDOWN;
    // KF_REPEAT says the key was already down, which holds for an auto-repeat and for a release. A
    // first press without Alt has no flags, so its lParam is just the repeat count, 1.
    if (!press || event.isAutoRepeat())
        flags |= KF_REPEAT;
    if (!press)
        flags |= KF_UP;
    out.lParam = MAKELPARAM(1, flags);
    if (press)
        out.characters = CharacterCodes(event, control, alt);
    return out;
}

void NoteKeyState(const QKeyEvent& event)
{
    modifiersDown = event.modifiers();
    const unsigned vk = VirtualKeyOf(event);
    if (event.type() == QEvent::KeyPress) {
        // A repeat of Alt leaves the flag alone, so it cannot set it again after another key has
        // cleared it.
        if (vk != VK_MENU)
            altAlone = false;
        else if (!event.isAutoRepeat())
            altAlone = !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier));
        keysDown.insert(vk);
    }
    else
        keysDown.erase(vk);
}

bool AltTappedAlone() { return altAlone; }
void ForgetAltTap() { altAlone = false; }

short GetKeyState(int virtualKey)
{
    bool down = false;
    switch (unsigned(virtualKey)) {
    case VK_SHIFT: down = modifiersDown & Qt::ShiftModifier; break;
    case VK_CONTROL: down = modifiersDown & Qt::ControlModifier; break;
    case VK_MENU: down = modifiersDown & Qt::AltModifier; break;
    default: down = keysDown.count(unsigned(virtualKey)) != 0; break;
    }
    // The high bit makes the short negative, so callers may test for < 0; the low toggle bit is
    // not reported.
    return down ? short(0x8000) : short(0);
}
