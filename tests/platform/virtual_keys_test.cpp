// Key events become the platform's key messages: the virtual-key code, then one character
// message per character the key produces, control characters included; Alt (and F10) make
// system keys. The offscreen platform gives no text for Ctrl combinations, so the codes must
// come from the key and its modifiers.

#include "window_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds made-up Qt key events to a real window and compares the key messages that come out.
// RecordingWindow notes each key-down and character message as a Recorded pair before passing it
// on, and the tests compare the whole sequence, so a missing, extra or misplaced message fails.
// lParam is not recorded.
struct Recorded {
    UINT message;
    WPARAM wParam;
    bool operator==(const Recorded& o) const { return message == o.message && wParam == o.wParam; }
};

class RecordingWindow : public CWnd {
public:
    std::vector<Recorded> seen;
    // Overriding the window procedure sees messages ahead of the message map. Recorded ones still
    // go on to the base class, so normal handling takes place. Key releases are not noted.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSKEYDOWN || message == WM_SYSCHAR)
            seen.push_back({message, wParam});
        if (message == WM_SYSCOMMAND)
            return 0; // no window menu, no closing in this test
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(KeyTranslation, KeyGivesItsVirtualKeyThenItsCharacters)
{
    // text is what the event itself carries; where it is empty, any expected character has to be
    // worked out from key and mods.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::vector<Recorded> expected;
    };
    // A key's code does not depend on Shift: '!' still reports the '1' key, and the letter A
    // reports 'A' whether the character is 'a' or 'A'. A control character is the letter's code
    // less 0x40, so Ctrl+V gives 0x56 - 0x40 = 0x16. Delete carries the text 0x7F but must produce
    // no character message, while Backspace carries none and must produce 0x08. With Alt both
    // messages change to their system forms; F10 does so without Alt.
    const std::vector<Case> cases = {
        {Qt::Key_5, Qt::NoModifier, "5", {{WM_KEYDOWN, '5'}, {WM_CHAR, '5'}}},
        {Qt::Key_A, Qt::NoModifier, "", {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}},
        {Qt::Key_A, Qt::ShiftModifier, "", {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'A'}}},
        {Qt::Key_Period, Qt::NoModifier, ".", {{WM_KEYDOWN, VK_OEM_PERIOD}, {WM_CHAR, '.'}}},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", {{WM_KEYDOWN, '1'}, {WM_CHAR, '!'}}},
        {Qt::Key_7, Qt::KeypadModifier, "7", {{WM_KEYDOWN, VK_NUMPAD0 + 7}, {WM_CHAR, '7'}}},
        {Qt::Key_V, Qt::ControlModifier, "", {{WM_KEYDOWN, 'V'}, {WM_CHAR, 0x16}}},
        {Qt::Key_C, Qt::ControlModifier, "", {{WM_KEYDOWN, 'C'}, {WM_CHAR, 0x03}}},
        {Qt::Key_X, Qt::ControlModifier, "", {{WM_KEYDOWN, 'X'}, {WM_CHAR, 0x18}}},
        {Qt::Key_Z, Qt::ControlModifier, "", {{WM_KEYDOWN, 'Z'}, {WM_CHAR, 0x1A}}},
        {Qt::Key_Backspace, Qt::NoModifier, "", {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 0x08}}},
        {Qt::Key_Space, Qt::NoModifier, " ", {{WM_KEYDOWN, VK_SPACE}, {WM_CHAR, ' '}}},
        {Qt::Key_Left, Qt::NoModifier, "", {{WM_KEYDOWN, VK_LEFT}}},
        {Qt::Key_Right, Qt::ShiftModifier, "", {{WM_KEYDOWN, VK_RIGHT}}},
        {Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)), {{WM_KEYDOWN, VK_DELETE}}},
        {Qt::Key_Home, Qt::NoModifier, "", {{WM_KEYDOWN, VK_HOME}}},
        {Qt::Key_PageDown, Qt::NoModifier, "", {{WM_KEYDOWN, VK_NEXT}}},
        {Qt::Key_F5, Qt::NoModifier, "", {{WM_KEYDOWN, VK_F5}}},
        {Qt::Key_F10, Qt::NoModifier, "", {{WM_SYSKEYDOWN, VK_F10}}},
        {Qt::Key_A, Qt::AltModifier, "a", {{WM_SYSKEYDOWN, 'A'}, {WM_SYSCHAR, 'a'}}},
        {Qt::Key_Space, Qt::AltModifier, " ", {{WM_SYSKEYDOWN, VK_SPACE}, {WM_SYSCHAR, ' '}}},
    };
    RecordingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "keys", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    for (const Case& c : cases) {
        // One window serves all cases, so what the previous key left is cleared first.
        window.seen.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.text);
        // sendEvent delivers before it returns, so the list is complete at the comparison and the
        // event can live on the stack.
        QApplication::sendEvent(Widget(window), &press);
        EXPECT_EQ(window.seen, c.expected) << "key " << std::hex << c.key << " mods " << c.mods.toInt();
    }
}

TEST(KeyTranslation, ChineseCharacterArrivesAsItsTwoCodePageBytes)
{
    RecordingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "keys", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // Text without a known key, so the virtual-key code is 0 and only the characters carry
    // information.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("中"));
    QApplication::sendEvent(Widget(window), &press);
    // "中" is D6 D0 in code page 936.
    const std::vector<Recorded> expected = {{WM_KEYDOWN, 0}, {WM_CHAR, 0xD6}, {WM_CHAR, 0xD0}};
    // The lead byte has to come first: the receiver can only put the character together in that
    // order.
    EXPECT_EQ(window.seen, expected);
}

} // namespace
