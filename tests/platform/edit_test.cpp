// The edit control: what a WM_CHAR handler drops never reaches the control (shortcuts
// included); the control's context menu is the platform's edit menu, whose commands no such
// filter stops; WM_KEYDOWN reaches the handler before the control's key-down work, and that
// work is done by the control the key was for even when the handler has moved the focus.
// Colour reflection: before an edit paints, its parent gets WM_CTLCOLOREDIT; the parent's
// default processing reflects it to the edit, whose CtlColor answer (text colour, text
// background, brush) is what the edit paints with. A null brush leaves the standard colours.

#include "window_test_support.h"

#include "platform/cstring.h"

#include <QClipboard>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Lets through only the characters of `accepted` (all of them when empty).
class FilterEdit : public CEdit {
public:
    std::string accepted;
    std::vector<UINT> chars;
    std::vector<UINT> keyDowns;
    std::vector<UINT> keyDownFlags;
    // End of the selection as it stood before the control handled the key; -1 until a key-down has
    // arrived.
    int cursorAtKeyDown = -1;
    // Called between the recording and Default(), so a test can act in the middle of a key-down,
    // for example move the focus. When it is empty the handler only records.
    std::function<void(UINT)> onKeyDown;

protected:
    // Default() passes the message being handled on to the control, so a character is dropped
    // simply by not calling it. The character is recorded first, which lets a test see that it
    // arrived even if it went no further.
    afx_msg void OnChar(UINT nChar, UINT, UINT)
    {
        chars.push_back(nChar);
        // Shortcuts come through here as control characters (Ctrl+V as 22), so a list of digits
        // stops them as well, while backspace passes only where the list holds "\b".
        if (accepted.empty() || accepted.find(char(nChar)) != std::string::npos)
            Default();
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT nFlags)
    {
        keyDowns.push_back(nChar);
        keyDownFlags.push_back(nFlags);
        // The caret has to be read before Default(), which is what moves it or changes the text.
        int start = 0, end = 0;
        GetSel(start, end);
        cursorAtKeyDown = end;
        if (onKeyDown)
            onKeyDown(nChar);
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FilterEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class NotifiedParent : public CWnd {
public:
    struct Notice {
        WORD id;
        WORD code;
    };
    std::vector<Notice> notices;
    // Counts everything recorded since `notices` was last cleared, so a test clears the list just
    // before the step it measures.
    int Count(WORD id, WORD code) const
    {
        int n = 0;
        for (const Notice& notice : notices)
            n += notice.id == id && notice.code == code;
        return n;
    }

    // Sees messages ahead of the message map. WM_COMMAND carries the control's id in the low word
    // of wParam and the notification code in the high word; the message still goes on to the base
    // class, so recording changes nothing.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_COMMAND)
            notices.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnWndMsg(message, wParam, lParam, result);
    }
};

class Edit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent has to exist before its children. The ids 1 and 2 given to the edits below
        // are the ones the tests pass to Count.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(5, 5, 100, 30), &parent, 1));
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(5, 40, 100, 65), &parent, 2));
        edit.SetFocus();
    }
    // Leaves the text in place with nothing selected and the caret at its end: "12" gives the
    // selection 2 to 2. The length is counted in bytes, which equals the caret position only for
    // plain ASCII text.
    void SetText(FilterEdit& e, const char* text)
    {
        e.SetWindowText(text);
        e.SetSel(-1, 0);
        e.SetSel(int(std::strlen(text)), int(std::strlen(text)));
    }
    // Declared before the edits so that it is destroyed after them, as members go in reverse
    // order.
    NotifiedParent parent;
    FilterEdit edit;
    FilterEdit other;
};

TEST_F(Edit, DroppedCharactersNeverReachTheControlShortcutsIncluded)
{
    // A case presses one key with `accepted` as the filter, then checks both text and clipboard,
    // since a cut or copy that slipped through would show in the clipboard.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* accepted; // "" lets everything through
        const char* expectedText;
        const char* expectedClipboard;
    };
    // Before each case: text "12" with "2" selected, clipboard "7".
    const Case cases[] = {
        {"letter dropped", Qt::Key_A, Qt::NoModifier, "123456789.\b", "12", "7"},
        {"digit passes", Qt::Key_5, Qt::NoModifier, "123456789.\b", "15", "7"},
        {"zero dropped", Qt::Key_0, Qt::NoModifier, "123456789.\b", "12", "7"},
        {"backspace passes", Qt::Key_Backspace, Qt::NoModifier, "123456789.\b", "1", "7"},
        {"paste dropped", Qt::Key_V, Qt::ControlModifier, "123456789.\b", "12", "7"},
        {"cut dropped", Qt::Key_X, Qt::ControlModifier, "123456789.\b", "12", "7"},
        {"copy dropped", Qt::Key_C, Qt::ControlModifier, "123456789.\b", "12", "7"},
        {"paste passes", Qt::Key_V, Qt::ControlModifier, "", "17", "7"},
        {"cut passes", Qt::Key_X, Qt::ControlModifier, "", "1", "2"},
        {"copy passes", Qt::Key_C, Qt::ControlModifier, "", "12", "2"},
    };
    for (const Case& c : cases) {
        // Text, selection and clipboard are all set again for each case because the passing ones
        // change them: cut leaves "1" and "2". With "2" selected, a passing 5 replaces it and
        // gives "15".
        SetText(edit, "12");
        edit.SetSel(1, 2);
        QGuiApplication::clipboard()->setText("7");
        edit.accepted = c.accepted;
        Press(edit.m_hWnd, c.key, c.mods);
        EXPECT_EQ(TextOf(edit.m_hWnd), c.expectedText) << c.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.expectedClipboard) << c.name;
    }
}

TEST_F(Edit, DroppedUndoLeavesTheChangeInPlace)
{
    // The 4 is on the list, so typing it leaves something to undo; the character of Ctrl+Z is not.
    edit.accepted = "123456789";
    SetText(edit, "");
    Type(edit.m_hWnd, '4');
    Press(edit.m_hWnd, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TextOf(edit.m_hWnd), "4");
    // With the filter open the same key does undo the typing. This shows that the first press had
    // a change to take back and was stopped by the filter alone.
    edit.accepted = "";
    Press(edit.m_hWnd, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TextOf(edit.m_hWnd), "");
}

// The items of the context menu the edit opens, read once it is open; then `key` is pressed in
// it (the item with that access key is chosen), or the menu is closed when `key` is 0.
struct OpenedMenu {
    // Stays false, with both lists empty, when no menu popped up.
    bool opened = false;
    std::vector<QString> texts; // "-" for a separator
    std::vector<bool> enabled;
};

OpenedMenu RightClickAndPress(FilterEdit& edit, int key)
{
    OpenedMenu seen;
    // Queued before the event is sent, because the menu is open only while sendEvent is still
    // running: the lambda runs from the event loop during that time and fills `seen` before it is
    // returned.
    QTimer::singleShot(0, [&seen, key] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen.opened = true;
        for (QAction* action : menu->actions()) {
            seen.texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
            seen.enabled.push_back(action->isEnabled());
        }
        if (key)
            QTest::keyClick(menu, Qt::Key(key));
        // Closes whatever popup is left, either because `key` is 0 or because the key chose
        // nothing, so that the menu cannot keep sendEvent from returning.
        if (QWidget* still = QApplication::activePopupWidget())
            still->close();
    });
    QWidget* widget = Widget(edit);
    // The event needs the same point twice, in the widget's own coordinates and in those of the
    // screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    return seen;
}

// The platform's edit menu, not the toolkit's: no redo, no shortcut texts (a cell's filter
// drops those keys), access keys on every item.
TEST_F(Edit, ContextMenuIsThePlatformsEditMenu)
{
    SetText(edit, "12");
    const OpenedMenu seen = RightClickAndPress(edit, 0);
    ASSERT_TRUE(seen.opened);
    // Eight entries, with the separators at 1 and 6; the test of the greyed items relies on these
    // positions.
    const std::vector<QString> expected = {
        QString::fromUtf8("撤消(&U)"), "-", QString::fromUtf8("剪切(&T)"), QString::fromUtf8("复制(&C)"),
        QString::fromUtf8("粘贴(&P)"), QString::fromUtf8("删除(&D)"), "-", QString::fromUtf8("全选(&A)"),
    };
    EXPECT_EQ(seen.texts, expected);
}

TEST_F(Edit, ContextMenuGreysWhatDoesNotApply)
{
    struct Case {
        const char* name;
        std::function<void(FilterEdit&)> setUp;
        const char* clipboard;
        // Undo, cut, copy, paste, delete, select all.
        std::vector<bool> enabled;
    };
    // Makes a set-up step that sets the text first and the selection second, since SetText moves
    // the caret to the end. Text set this way leaves nothing to undo, so only the case that types
    // expects undo to be enabled.
    const auto text = [this](const char* t, int start, int end) {
        return [this, t, start, end](FilterEdit& e) {
            SetText(e, t);
            e.SetSel(start, end);
        };
    };
    const Case cases[] = {
        {"empty, clipboard empty", text("", 0, 0), "", {false, false, false, false, false, false}},
        {"empty, text on the clipboard", text("", 0, 0), "7", {false, false, false, true, false, false}},
        {"text, no selection", text("12", 1, 1), "", {false, false, false, false, false, true}},
        {"text, part selected", text("12", 0, 1), "", {false, true, true, false, true, true}},
        {"after typing", [this](FilterEdit& e) { SetText(e, ""); Type(e.m_hWnd, '4'); }, "", {true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        c.setUp(edit);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        const OpenedMenu seen = RightClickAndPress(edit, 0);
        // Stops before the fixed indexes below are used: a menu that did not open would give an
        // empty list.
        ASSERT_EQ(seen.enabled.size(), 8u) << c.name;
        // Skips the separators at 1 and 6, leaving the six commands in the order of the case
        // table.
        const std::vector<bool> items = {seen.enabled[0], seen.enabled[2], seen.enabled[3],
                                         seen.enabled[4], seen.enabled[5], seen.enabled[7]};
        EXPECT_EQ(items, c.enabled) << c.name;
    }
}

// The menu's commands work on the control itself, with no WM_CHAR: a character filter does not
// apply to them (paste a letter into a digits-only edit), as on the platform.
TEST_F(Edit, ContextMenuCommandsWorkByTheirAccessKeys)
{
    struct Case {
        const char* name;
        int key;
        const char* expectedText;
        const char* expectedClipboard;
        int expectedStart;
        int expectedEnd;
    };
    // Before each case: "12" typed, "2" selected, clipboard "x".
    const Case cases[] = {
        {"undo", Qt::Key_U, "1", "x", 1, 1},
        {"cut", Qt::Key_T, "1", "2", 1, 1},
        {"copy", Qt::Key_C, "12", "2", 1, 2},
        {"paste", Qt::Key_P, "1x", "x", 2, 2},
        {"delete", Qt::Key_D, "1", "x", 1, 1},
        {"select all", Qt::Key_A, "12", "x", 0, 2},
    };
    for (const Case& c : cases) {
        // What the last case's command left for later (the toolkit finishes an undo from the
        // event loop) is done first.
        QCoreApplication::processEvents();
        edit.accepted = "";
        // Only the "2" is typed, the "1" being set by the program, so undo goes back to "1" and
        // not to an empty text.
        SetText(edit, "1");
        Type(edit.m_hWnd, '2');
        edit.SetSel(1, 2);
        // Set after the typing and before the menu opens. The "x" on the clipboard is not on this
        // list, so a paste that came as characters would be dropped, where "1x" is expected.
        edit.accepted = "123456789";
        QGuiApplication::clipboard()->setText("x");
        // Forgets the typed "2", so that the check at the end sees only characters caused by the
        // menu.
        edit.chars.clear();
        ASSERT_TRUE(RightClickAndPress(edit, c.key).opened) << c.name;
        EXPECT_EQ(TextOf(edit.m_hWnd), c.expectedText) << c.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.expectedClipboard) << c.name;
        // Starts at -1, which no case expects, so values GetSel did not fill in cannot pass.
        int start = -1, end = -1;
        edit.GetSel(start, end);
        EXPECT_EQ(start, c.expectedStart) << c.name;
        EXPECT_EQ(end, c.expectedEnd) << c.name;
        EXPECT_TRUE(edit.chars.empty()) << c.name;
    }
}

TEST_F(Edit, KeyDownReachesTheHandlerBeforeTheControlsOwnHandling)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int cursorAfter;
        const char* textAfter;
    };
    // "123" with the caret after "12".
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, 1, "123"},
        {Qt::Key_Right, Qt::NoModifier, 3, "123"},
        {Qt::Key_Home, Qt::NoModifier, 0, "123"},
        {Qt::Key_End, Qt::NoModifier, 3, "123"},
        {Qt::Key_Delete, Qt::NoModifier, 2, "12"},
    };
    for (const Case& c : cases) {
        SetText(edit, "123");
        edit.SetSel(2, 2);
        Press(edit.m_hWnd, c.key, c.mods);
        // The handler saw the caret still at 2 in every case, though Left then takes it to 1 and
        // Home to 0: the control's own work came afterwards.
        EXPECT_EQ(edit.cursorAtKeyDown, 2) << c.key;
        int start = 0, end = 0;
        edit.GetSel(start, end);
        EXPECT_EQ(end, c.cursorAfter) << c.key;
        EXPECT_EQ(TextOf(edit.m_hWnd), c.textAfter) << c.key;
    }
}

TEST_F(Edit, ShiftWithCaretKeysSelects)
{
    SetText(edit, "123");
    // From 3, two steps to the left with Shift select "23", and the 9 replaces them, giving "19".
    // Without a selection the 9 would be inserted after the 1, giving "1923".
    edit.SetSel(3, 3);
    Press(edit.m_hWnd, Qt::Key_Left, Qt::ShiftModifier);
    Press(edit.m_hWnd, Qt::Key_Left, Qt::ShiftModifier);
    Type(edit.m_hWnd, '9');
    EXPECT_EQ(TextOf(edit.m_hWnd), "19");
}

TEST_F(Edit, FocusMovedInTheKeyDownHandlerLeavesTheKeyToTheControlItWasFor)
{
    SetText(edit, "123");
    SetText(other, "456");
    // Moves the focus before Default() runs, so the control's work on the key begins when the
    // other edit already has the focus.
    edit.onKeyDown = [this](UINT key) {
        if (key == VK_LEFT)
            other.SetFocus();
    };
    Press(edit.m_hWnd, Qt::Key_Left);
    EXPECT_EQ(CWnd::GetFocus(), &other);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    // The key moved the caret of the edit it was sent to from 3 to 2; the other edit's caret is
    // still at 3, where SetText put it.
    EXPECT_EQ(end, 2);
    other.GetSel(start, end);
    EXPECT_EQ(end, 3);
}

TEST_F(Edit, AutoRepeatedPressesAreSeparateKeyDowns)
{
    edit.keyDowns.clear();
    for (int i = 0; i < 3; ++i) {
        // Built by hand to carry the auto-repeat mark, false for the first press and true for the
        // next two, with no release in between.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(Widget(edit), &press);
    }
    EXPECT_EQ(edit.keyDowns, (std::vector<UINT>{VK_RIGHT, VK_RIGHT, VK_RIGHT}));
    ASSERT_EQ(edit.keyDownFlags.size(), 3u);
    // The handler's flags are the high word of the message's lParam, where KF_REPEAT says the key
    // was already down.
    EXPECT_FALSE(edit.keyDownFlags[0] & KF_REPEAT);
    EXPECT_TRUE(edit.keyDownFlags[2] & KF_REPEAT);
}

TEST_F(Edit, AltKeysAreSystemKeysAndNeverReachKeyDownOrTheText)
{
    SetText(edit, "1");
    edit.keyDowns.clear();
    edit.chars.clear();
    // Both lists stay empty, so the key came neither as WM_KEYDOWN nor as WM_CHAR, and the "1" is
    // untouched.
    Press(edit.m_hWnd, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(edit.keyDowns.empty());
    EXPECT_TRUE(edit.chars.empty());
    EXPECT_EQ(TextOf(edit.m_hWnd), "1");
}

TEST_F(Edit, LimitStopsTypingAndTellsTheParent)
{
    SetText(edit, "");
    edit.SendMessage(EM_LIMITTEXT, 1, 0);
    // Cleared after the text is set, so that only the two typed characters are counted: the first
    // fits the limit of 1 and gives EN_CHANGE, the second is refused and gives EN_MAXTEXT.
    parent.notices.clear();
    Type(edit.m_hWnd, '1');
    Type(edit.m_hWnd, '2');
    EXPECT_EQ(TextOf(edit.m_hWnd), "1");
    EXPECT_EQ(parent.Count(1, EN_CHANGE), 1);
    EXPECT_EQ(parent.Count(1, EN_MAXTEXT), 1);
    // Typing over a selection replaces it within the limit.
    edit.SetSel(0, -1);
    Type(edit.m_hWnd, '3');
    EXPECT_EQ(TextOf(edit.m_hWnd), "3");
    // Text set by the program is not limited.
    edit.SetWindowText("45");
    EXPECT_EQ(TextOf(edit.m_hWnd), "45");
}

TEST_F(Edit, FocusChangesNotifyTheParentWithTheirCodes)
{
    // SetUp has already given the first edit the focus; only the change made here is to be
    // counted.
    parent.notices.clear();
    other.SetFocus();
    EXPECT_EQ(parent.Count(1, EN_KILLFOCUS), 1);
    EXPECT_EQ(parent.Count(2, EN_SETFOCUS), 1);
    EXPECT_EQ(CWnd::GetFocus(), &other);
}

TEST_F(Edit, TextCrossesAsCodePage936)
{
    // The control takes and returns code page 936 bytes, two for each of these characters, while
    // the widget holds Unicode. Both sides are checked, since two matching mistakes would cancel
    // out in a round trip.
    const std::string cp936 = Utf8ToCp936("数独");
    edit.SetWindowText(cp936.c_str());
    EXPECT_EQ(Widget(edit)->property("text").toString(), QString::fromUtf8("数独"));
    CString back;
    edit.GetWindowText(back);
    EXPECT_EQ(back.str(), cp936);
}

// Three pure colours that share no channel, so text, text background and fill can be told apart by
// exact pixel value.
constexpr COLORREF kText = RGB(255, 0, 0);
constexpr COLORREF kTextBackground = RGB(0, 0, 255);
constexpr COLORREF kFill = RGB(0, 255, 0);

class ColourEdit : public CEdit {
public:
    bool giveBrush = true;
    // Keeps ownership of the brush; CtlColor hands out only its handle, so the brush must live as
    // long as the edit can paint.
    CBrush brush;
    int requests = 0;

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT)
    {
        ++requests;
        // The colours are set even when no brush is given, so the test with a null brush can show
        // that they are then ignored.
        dc->SetTextColor(kText);
        dc->SetBkColor(kTextBackground);
        return giveBrush ? static_cast<HBRUSH>(brush.GetSafeHandle()) : nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Inside the border.
int CountPixels(const QImage& image, COLORREF colour)
{
    const QImage inside = image.copy(image.rect().adjusted(2, 2, -2, -2));
    // COLORREF has red in the lowest byte and QRgb has blue there, so the channels are taken over
    // one by one. The comparison masks out the alpha byte.
    const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    int n = 0;
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            n += (inside.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return n;
}

QImage Paint(ColourEdit& edit)
{
    QWidget* widget = Widget(edit);
    // Large bold digits have strokes thick enough to hold pixels of the pure text colour, not only
    // blended edges.
    QFont big = widget->font();
    big.setPixelSize(30);
    big.setBold(true);
    widget->setFont(big);
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class EditColour : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_CENTER, CRect(5, 5, 105, 55), &parent, 1));
        // Must come before anything is painted with `giveBrush` on, as the edit would otherwise
        // answer with an empty handle.
        edit.brush.Attach(CreateSolidBrush(kFill));
        edit.SetWindowText("88");
    }
    CWnd parent;
    ColourEdit edit;
};

TEST_F(EditColour, PaintsWithTheReflectedColoursAndBrush)
{
    QImage image = Paint(edit);
    EXPECT_GT(edit.requests, 0);
    // Just inside the border and away from the centred text, so the brush alone colours this
    // pixel.
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_GT(CountPixels(image, kText), 20);
    EXPECT_GT(CountPixels(image, kTextBackground), 20);
    // The thin border in the window-frame colour.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, qRgb(0, 0, 0) & 0xFFFFFF);
}

TEST_F(EditColour, NullBrushLeavesTheStandardColours)
{
    edit.giveBrush = false;
    QImage image = Paint(edit);
    EXPECT_GT(edit.requests, 0);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF,
              qRgb(GetRValue(window), GetGValue(window), GetBValue(window)) & 0xFFFFFF);
    // CtlColor did run and asked for red text, yet none is drawn: without a brush its colours are
    // set aside too, and the digits appear in the standard text colour.
    EXPECT_EQ(CountPixels(image, kText), 0);
    EXPECT_EQ(CountPixels(image, kFill), 0);
    EXPECT_GT(CountPixels(image, GetSysColor(COLOR_WINDOWTEXT)), 20);
}

} // namespace
