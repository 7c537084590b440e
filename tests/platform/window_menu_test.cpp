// The window menu of the layer's own: the standard commands, the items the program appends,
// opened by Alt+Space or a right click on the dialog's background; choosing an item sends
// WM_SYSCOMMAND with its id, also by its access key.

#include "window_test_support.h"

#include "platform/cstring.h"

#include <QMenu>

#include <gtest/gtest.h>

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

TEST(WindowMenu, OpensAndSendsTheChosenItemsId)
{
    struct Case {
        const char* name;
        bool byRightClick;
        Qt::Key choice;
        UINT expectedCommand;
    };
    const Case cases[] = {
        {"Alt+Space, A", false, Qt::Key_A, kAbout},
        {"right click, A", true, Qt::Key_A, kAbout},
        {"Alt+Space, M", false, Qt::Key_M, SC_MOVE},
        {"Alt+Space, C", false, Qt::Key_C, SC_CLOSE},
    };
    for (const Case& c : cases) {
        MenuDialog dialog;
        std::vector<QString> texts;
        RunModal(dialog, [&] {
            PressInOpenMenu(c.choice, &texts);
            QWidget* widget = Widget(dialog);
            if (c.byRightClick) {
                const QPoint background(widget->width() - 3, widget->height() - 3);
                QContextMenuEvent event(QContextMenuEvent::Mouse, background, widget->mapToGlobal(background));
                QApplication::sendEvent(widget, &event);
            } else {
                Press(GetFocus(), Qt::Key_Space, Qt::AltModifier);
            }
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

TEST(WindowMenu, RightClickOnAControlOpensNoMenu)
{
    MenuDialog dialog;
    bool menuOpened = false;
    RunModal(dialog, [&] {
        QTimer::singleShot(0, [&] {
            if (auto* menu = QApplication::activePopupWidget()) {
                menuOpened = true;
                menu->close();
            }
        });
        QWidget* button = Widget(GetDlgItem(dialog.m_hWnd, 100));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(button, &event);
        QCoreApplication::processEvents();
        dialog.EndDialog(0);
    });
    EXPECT_FALSE(menuOpened);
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
