// The window menu of the layer's own: the standard commands, the items the program appends,
// opened by Alt+Space, by a right click on the dialog's background, a static text or a push
// button, by Shift+F10, and from menu mode (F10 or an Alt tap, then Enter, Space or Down);
// choosing an item sends WM_SYSCOMMAND with its id, also by its access key.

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

// Once the menu is open: records its texts and presses `key` in it.
void PressInOpenMenu(Qt::Key key, std::vector<QString>* texts)
{
    QTimer::singleShot(0, [key, texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (texts)
            for (QAction* action : menu->actions())
                texts->push_back(action->text());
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

TEST(WindowMenu, OpensAndSendsTheChosenItemsId)
{
    struct Case {
        const char* name;
        std::function<void(MenuDialog&)> open;
        Qt::Key choice;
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
        {"Alt+Space, A", keys({{Qt::Key_Space, Qt::AltModifier}}), Qt::Key_A, kAbout},
        {"right click on the background, A", background, Qt::Key_A, kAbout},
        {"right click on a push button, A", onButton, Qt::Key_A, kAbout},
        {"right click on a static text, A", onLabel, Qt::Key_A, kAbout},
        {"F10, Down, A", keys({{Qt::Key_F10, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}}), Qt::Key_A, kAbout},
        {"F10, Enter, A", keys({{Qt::Key_F10, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}), Qt::Key_A, kAbout},
        {"Alt tap, Space, A", keys({{Qt::Key_Alt, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}}), Qt::Key_A, kAbout},
        {"Shift+F10 on a push button, A", keys({{Qt::Key_F10, Qt::ShiftModifier}}), Qt::Key_A, kAbout},
        {"Alt+Space, M", keys({{Qt::Key_Space, Qt::AltModifier}}), Qt::Key_M, SC_MOVE},
        {"Alt+Space, C", keys({{Qt::Key_Space, Qt::AltModifier}}), Qt::Key_C, SC_CLOSE},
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

// F10 selects the window menu without opening it; Escape then leaves menu mode and goes no
// further (it would end the dialog), a second Escape ends it.
TEST(WindowMenu, EscapeInMenuModeOnlyLeavesIt)
{
    MenuDialog dialog;
    bool openAfterF10 = true;
    bool openAfterEscape = false;
    INT_PTR result = RunModal(dialog, [&] {
        Press(GetFocus(), Qt::Key_F10);
        openAfterF10 = QApplication::activePopupWidget() != nullptr;
        Press(GetFocus(), Qt::Key_Escape);
        openAfterEscape = IsWindow(dialog.m_hWnd);
        Press(GetFocus(), Qt::Key_Escape);
    });
    EXPECT_FALSE(openAfterF10);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(result, IDCANCEL);
    // F10 itself is the system's key-menu command; nothing was chosen.
    EXPECT_EQ(dialog.commands, (std::vector<UINT>{SC_KEYMENU}));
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
        PressInOpenMenu(Qt::Key_C, nullptr);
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
