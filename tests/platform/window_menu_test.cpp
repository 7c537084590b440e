// The window menu of the layer's own: the standard commands, the items the program appends,
// opened at once by Alt+Space, F10 or an Alt tap (the platform's menu mode has nothing to show
// here, so none swallows keys), by a right click on the dialog's background, a static text or a
// push button, and by Shift+F10 or the Menu key outside an edit (in an edit both open the edit's
// own menu); choosing an item sends WM_SYSCOMMAND with its id, also by its access key. Escape
// closes the menu and nothing more.

#include "window_test_support.h"

#include "platform/cstring.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr UINT kAbout = 0x0010;

class MenuDialog : public CDialog {
public:
    MenuDialog() : CDialog(0)
    {
        InitModalIndirect(SongDialog(150, 60, {
            Item(kEditClass, 1, WS_TABSTOP | WS_BORDER, 5, 5, 50, 12),
            Item(kButtonClass, 100, WS_TABSTOP, 80, 5, 50, 14, "Go"),
            Item(kStaticClass, 101, SS_LEFT, 5, 30, 50, 8, "label"),
        }));
    }
    std::vector<UINT> commands;
    bool appended = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CMenu* menu = GetSystemMenu(FALSE)) {
            const std::string text = Utf8ToCp936("关于 Nuvrel(&A)...");
            appended = menu->AppendMenu(MF_SEPARATOR) && menu->AppendMenu(MF_STRING, kAbout, text.c_str());
        }
        return TRUE;
    }
    afx_msg void OnSysCommand(UINT nID, LPARAM)
    {
        commands.push_back(nID);
        if ((nID & 0xFFF0) != kAbout)
            Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuDialog, CDialog)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// Once the menu is open: records its texts and presses `keys` in it.
void PressInOpenMenu(std::vector<Qt::Key> keys, std::vector<QString>* texts)
{
    QTimer::singleShot(0, [keys, texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (texts)
            for (QAction* action : menu->actions())
                texts->push_back(action->text());
        for (Qt::Key key : keys)
            if (QApplication::activePopupWidget() == menu)
                QTest::keyClick(menu, key);
        // A key that chose nothing must not leave the test waiting in the menu.
        if (QWidget* still = QApplication::activePopupWidget())
            still->close();
    });
}

TEST(WindowMenu, HoldsTheStandardCommandsThenTheAppendedItems)
{
    MenuDialog dialog;
    std::vector<UINT> ids;
    std::string aboutText;
    RunModal(dialog, [&] {
        HMENU menu = GetSystemMenu(dialog.m_hWnd, FALSE);
        EXPECT_EQ(menu, GetSystemMenu(dialog.m_hWnd, FALSE));
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            ids.push_back(GetMenuItemID(menu, i));
        char text[64] = {};
        GetMenuString(menu, kAbout, text, sizeof text, MF_BYCOMMAND);
        aboutText = Cp936ToUtf8(text);
        dialog.EndDialog(0);
    });
    EXPECT_TRUE(dialog.appended);
    EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE, 0, kAbout}));
    EXPECT_EQ(aboutText, "关于 Nuvrel(&A)...");
}

TEST(WindowMenu, WindowWithoutSystemMenuStyleHasNone)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "plain", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_EQ(GetSystemMenu(window.m_hWnd, FALSE), nullptr);
}

void RightClick(QWidget* widget, QPoint at)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// The Menu key: the X platform turns it into a keyboard context-menu request to the focus (the
// offscreen platform into nothing), after the key press itself.
void MenuKey(HWND focus)
{
    QWidget* widget = Widget(focus);
    QTest::keyPress(widget, Qt::Key_Menu);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, widget->rect().center(), widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &event);
    if (IsWindow(focus))
        QTest::keyRelease(widget, Qt::Key_Menu);
}

TEST(WindowMenu, OpensAndSendsTheChosenItemsId)
{
    struct Case {
        const char* name;
        std::function<void(MenuDialog&)> open;
        std::vector<Qt::Key> choice; // the keys pressed in the open menu
        UINT expectedCommand;
    };
    const auto background = [](MenuDialog& d) {
        QWidget* widget = Widget(d);
        RightClick(widget, QPoint(widget->width() - 3, widget->height() - 3));
    };
    const auto onButton = [](MenuDialog& d) { RightClick(Widget(GetDlgItem(d.m_hWnd, 100)), QPoint(3, 3)); };
    const auto onLabel = [](MenuDialog& d) { RightClick(Widget(GetDlgItem(d.m_hWnd, 101)), QPoint(3, 3)); };
    const auto keys = [](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> sequence) {
        return [sequence](MenuDialog&) {
            for (const auto& [key, mods] : sequence)
                Press(GetFocus(), key, mods);
        };
    };
    const Case cases[] = {
        {"Alt+Space, A", keys({{Qt::Key_Space, Qt::AltModifier}}), {Qt::Key_A}, kAbout},
        {"right click on the background, A", background, {Qt::Key_A}, kAbout},
        {"right click on a push button, A", onButton, {Qt::Key_A}, kAbout},
        {"right click on a static text, A", onLabel, {Qt::Key_A}, kAbout},
        {"F10, A", keys({{Qt::Key_F10, Qt::NoModifier}}), {Qt::Key_A}, kAbout},
        {"Alt tap, A", keys({{Qt::Key_Alt, Qt::NoModifier}}), {Qt::Key_A}, kAbout},
        // Enter, Down or Space after F10 or an Alt tap (the platform's way out of menu mode into
        // the menu) only move into the menu that is open already.
        {"F10, Down, A", keys({{Qt::Key_F10, Qt::NoModifier}}), {Qt::Key_Down, Qt::Key_A}, kAbout},
        {"Alt tap, Enter, A", keys({{Qt::Key_Alt, Qt::NoModifier}}), {Qt::Key_Return, Qt::Key_A}, kAbout},
        {"Alt tap, Space, A", keys({{Qt::Key_Alt, Qt::NoModifier}}), {Qt::Key_Space, Qt::Key_A}, kAbout},
        {"Shift+F10 on a push button, A", keys({{Qt::Key_F10, Qt::ShiftModifier}}), {Qt::Key_A}, kAbout},
        {"Menu key on a push button, A", [](MenuDialog&) { MenuKey(GetFocus()); }, {Qt::Key_A}, kAbout},
        {"Alt+Space, M", keys({{Qt::Key_Space, Qt::AltModifier}}), {Qt::Key_M}, SC_MOVE},
        {"Alt+Space, C", keys({{Qt::Key_Space, Qt::AltModifier}}), {Qt::Key_C}, SC_CLOSE},
    };
    for (const Case& c : cases) {
        MenuDialog dialog;
        std::vector<QString> texts;
        RunModal(dialog, [&] {
            SetFocus(GetDlgItem(dialog.m_hWnd, 100));
            PressInOpenMenu(c.choice, &texts);
            c.open(dialog);
            if (dialog.m_hWnd)
                dialog.EndDialog(0);
        });
        ASSERT_FALSE(dialog.commands.empty()) << c.name;
        EXPECT_EQ(dialog.commands.back() & 0xFFF0, c.expectedCommand) << c.name;
        ASSERT_EQ(texts.size(), 9u) << c.name;
        EXPECT_EQ(texts[6], QString::fromUtf8("关闭(&C)\tAlt+F4")) << c.name;
        EXPECT_EQ(texts[8], QString::fromUtf8("关于 Nuvrel(&A)...")) << c.name;
    }
}

// What a menu opened by a key showed, and the keys then pressed in it.
struct MenuSeen {
    bool opened = false;
    bool windowMenu = false; // else the edit's menu
};

// Once a menu is open: notes which one it is and presses `keys` in it; a menu still open then
// is closed, so that a fault fails the test instead of hanging it.
void PressInMenuWhenOpen(std::vector<Qt::Key> keys, MenuSeen* seen)
{
    QTimer::singleShot(0, [keys, seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen->opened = true;
        for (QAction* action : menu->actions())
            seen->windowMenu |= action->text() == QString::fromUtf8("关闭(&C)\tAlt+F4");
        for (Qt::Key key : keys)
            if (QApplication::activePopupWidget() == menu)
                QTest::keyClick(menu, key);
        if (QWidget* still = QApplication::activePopupWidget())
            still->close();
    });
}

// The offscreen platform leaves no window active once a popup has closed; on a desktop the
// dialog never stops being the active window (the menu takes no activation), as here.
void Reactivate(CDialog& dialog)
{
    if (!IsWindow(dialog.m_hWnd) || QApplication::activePopupWidget())
        return;
    Widget(dialog)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Widget(dialog), 1000));
}

void AltDown(HWND focus) { QTest::keyPress(Widget(focus), Qt::Key_Alt, Qt::AltModifier); }
void AltUp(HWND focus) { QTest::keyRelease(Widget(focus), Qt::Key_Alt, Qt::NoModifier); }

// F10 and an Alt tap show the window menu at once, from a cell as from a button: no key goes
// into a mode that nothing shows. Escape (and the arrows, which have nowhere to go in it) closes
// it back to where the focus was, a second Escape reaches the dialog, and the first key after
// the menu reaches the control.
TEST(WindowMenu, F10AndAltTapShowTheMenuAndEscapeBacksOutOneLevel)
{
    struct Case {
        const char* name;
        int focus;
        std::function<void(HWND)> open;
        std::vector<Qt::Key> inMenu;
    };
    const auto f10 = [](HWND focus) { Press(focus, Qt::Key_F10); };
    const auto altTap = [](HWND focus) {
        AltDown(focus);
        AltUp(focus);
    };
    const auto altSpace = [](HWND focus) { Press(focus, Qt::Key_Space, Qt::AltModifier); };
    const Case cases[] = {
        {"F10 in the edit, Escape", 1, f10, {Qt::Key_Escape}},
        {"Alt tap in the edit, Escape", 1, altTap, {Qt::Key_Escape}},
        {"Alt+Space in the edit, Escape", 1, altSpace, {Qt::Key_Escape}},
        {"F10 on a button, Escape", 100, f10, {Qt::Key_Escape}},
        {"Alt tap on a button, Escape", 100, altTap, {Qt::Key_Escape}},
        {"F10 in the edit, Enter, Escape", 1, f10, {Qt::Key_Return, Qt::Key_Escape}},
        {"Alt tap in the edit, Right, Escape", 1, altTap, {Qt::Key_Right, Qt::Key_Escape}},
        {"Alt tap in the edit, Left, Escape", 1, altTap, {Qt::Key_Left, Qt::Key_Escape}},
        {"Alt tap in the edit, Up, Escape", 1, altTap, {Qt::Key_Up, Qt::Key_Escape}},
        {"F10 in the edit, Down, Escape", 1, f10, {Qt::Key_Down, Qt::Key_Escape}},
    };
    for (const Case& c : cases) {
        MenuDialog dialog;
        MenuSeen seen;
        bool openAfterMenu = false;
        bool focusKept = false;
        std::string typed;
        INT_PTR result = RunModal(dialog, [&] {
            HWND focus = GetDlgItem(dialog.m_hWnd, c.focus);
            // The focus comes back from a menu to the window's focus once the window is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(dialog)));
            SetFocus(focus);
            PressInMenuWhenOpen(c.inMenu, &seen);
            c.open(focus);
            QCoreApplication::processEvents();
            openAfterMenu = IsWindow(dialog.m_hWnd) && !QApplication::activePopupWidget();
            Reactivate(dialog);
            focusKept = GetFocus() == focus;
            if (!openAfterMenu || !focusKept)
                return;
            Type(GetDlgItem(dialog.m_hWnd, 1), '5');
            typed = TextOf(GetDlgItem(dialog.m_hWnd, 1));
            Press(focus, Qt::Key_Escape);
        });
        EXPECT_TRUE(seen.opened) << c.name;
        EXPECT_TRUE(seen.windowMenu) << c.name;
        EXPECT_TRUE(openAfterMenu) << c.name;
        EXPECT_TRUE(focusKept) << c.name;
        EXPECT_EQ(typed, "5") << c.name;
        EXPECT_EQ(result, IDCANCEL) << c.name;
        // Nothing was chosen: only the key-menu commands themselves came.
        for (UINT command : dialog.commands)
            EXPECT_EQ(command & 0xFFF0, SC_KEYMENU) << c.name;
    }
}

// Alt pressed and released with a mouse button or another key between is no tap (nor is a
// window manager's Alt+drag, which moves the window): no menu, and the next key is typed.
TEST(WindowMenu, AltWithAMouseButtonOrAKeyIsNoTap)
{
    struct Case {
        const char* name;
        std::function<void(MenuDialog&, HWND)> between;
    };
    const Case cases[] = {
        {"click on the background",
         [](MenuDialog& d, HWND) {
             QWidget* widget = Widget(d);
             QTest::mouseClick(widget, Qt::LeftButton, Qt::AltModifier, QPoint(widget->width() - 3, widget->height() - 3));
         }},
        {"button pressed only",
         [](MenuDialog& d, HWND) {
             QWidget* widget = Widget(d);
             QTest::mousePress(widget, Qt::LeftButton, Qt::AltModifier, QPoint(widget->width() - 3, widget->height() - 3));
         }},
        {"window moved",
         [](MenuDialog& d, HWND) {
             QWidget* widget = Widget(d);
             widget->move(widget->pos() + QPoint(40, 30));
             QCoreApplication::processEvents();
         }},
        // What openbox's Alt+drag shows the window before it moves it: it takes the keyboard.
        {"window deactivated",
         [](MenuDialog& d, HWND) {
             QEvent deactivate(QEvent::WindowDeactivate);
             QApplication::sendEvent(Widget(d), &deactivate);
         }},
        {"another key", [](MenuDialog&, HWND focus) { Press(focus, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier); }},
    };
    for (const Case& c : cases) {
        MenuDialog dialog;
        MenuSeen seen;
        std::string typed;
        RunModal(dialog, [&] {
            HWND edit = GetDlgItem(dialog.m_hWnd, 1);
            ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(dialog)));
            SetFocus(edit);
            PressInMenuWhenOpen({Qt::Key_Escape}, &seen);
            AltDown(edit);
            c.between(dialog, edit);
            AltUp(edit);
            QCoreApplication::processEvents();
            Type(edit, '5');
            typed = TextOf(edit);
            dialog.EndDialog(0);
        });
        EXPECT_FALSE(seen.opened) << c.name;
        EXPECT_EQ(typed, "5") << c.name;
    }
}

// Shift+F10 and the Menu key open the edit's own menu in an edit, the window menu elsewhere;
// after Escape the next key reaches the edit.
TEST(WindowMenu, ShiftF10AndTheMenuKeyOpenTheMenuOfWhereTheFocusIs)
{
    struct Case {
        const char* name;
        int focus;
        bool shiftF10;
        bool expectWindowMenu;
    };
    const Case cases[] = {
        {"Shift+F10 in the edit", 1, true, false},
        {"Menu key in the edit", 1, false, false},
        {"Shift+F10 on a button", 100, true, true},
        {"Menu key on a button", 100, false, true},
    };
    for (const Case& c : cases) {
        MenuDialog dialog;
        MenuSeen seen;
        std::string typed;
        bool stillOpen = false;
        RunModal(dialog, [&] {
            HWND focus = GetDlgItem(dialog.m_hWnd, c.focus);
            // The focus comes back from a menu to the window's focus once the window is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(dialog)));
            SetFocus(focus);
            PressInMenuWhenOpen({Qt::Key_Escape}, &seen);
            if (c.shiftF10)
                Press(focus, Qt::Key_F10, Qt::ShiftModifier);
            else
                MenuKey(focus);
            QCoreApplication::processEvents();
            stillOpen = IsWindow(dialog.m_hWnd) && !QApplication::activePopupWidget();
            HWND edit = GetDlgItem(dialog.m_hWnd, 1);
            Type(edit, '5');
            typed = TextOf(edit);
            dialog.EndDialog(0);
        });
        EXPECT_TRUE(seen.opened) << c.name;
        EXPECT_EQ(seen.windowMenu, c.expectWindowMenu) << c.name;
        EXPECT_TRUE(stillOpen) << c.name;
        EXPECT_EQ(typed, "5") << c.name;
        EXPECT_TRUE(dialog.commands.empty()) << c.name;
    }
}

TEST(WindowMenu, RightClickOnAnEditOpensItsOwnMenuNotTheWindowMenu)
{
    MenuDialog dialog;
    std::vector<QString> texts;
    RunModal(dialog, [&] {
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    texts.push_back(action->text());
                menu->close();
            }
        });
        RightClick(Widget(GetDlgItem(dialog.m_hWnd, 1)), QPoint(3, 3));
        QCoreApplication::processEvents();
        dialog.EndDialog(0);
    });
    EXPECT_FALSE(texts.empty());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), QString::fromUtf8("还原(&R)")), texts.end());
    EXPECT_TRUE(dialog.commands.empty());
}

TEST(WindowMenu, ChoosingCloseEndsTheDialogWithCancel)
{
    MenuDialog dialog;
    INT_PTR result = RunModal(dialog, [&] {
        PressInOpenMenu({Qt::Key_C}, nullptr);
        Press(GetFocus(), Qt::Key_Space, Qt::AltModifier);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST(WindowMenu, StandardItemsAreEnabledAsTheyApply)
{
    MenuDialog dialog;
    std::vector<bool> grayed;
    RunModal(dialog, [&] {
        std::vector<QAction*> actions;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    grayed.push_back(!action->isEnabled());
            menu->close();
        });
        Press(GetFocus(), Qt::Key_Space, Qt::AltModifier);
        dialog.EndDialog(0);
    });
    // Restore, Move, Size, Minimise, Maximise, Close, About: a fixed-size window without
    // minimise or maximise boxes, neither minimised nor maximised.
    EXPECT_EQ(grayed, (std::vector<bool>{true, false, true, true, true, false, false}));
}

} // namespace
