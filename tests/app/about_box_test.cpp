// The About item of the puzzle window's menu and the About box it opens.

#include "app/puzzle_dialog.h"
#include "platform/framework.h"
#include "platform/qt/window_widgets.h"
#include "program_driver.h"
#include "res/resource.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QString kOk = QString::fromUtf8("确定");

// What the test saw of the About box while it was open.
struct AboutSeen {
    // The defaults are the values that ExpectAboutBoxSeen rejects, so a box that never opened
    // cannot pass for one that was inspected.
    ModalBoxView view;
    bool ownerDisabled = false;
    bool menuHasAbout = true;
    HWND window = nullptr;
};

bool MenuHasAbout(HMENU menu)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuItemID(menu, i) == IDM_ABOUT)
            return true;
    return false;
}

// Inspects the About box from inside its modal run, then closes it with `close`.
void WhenAboutOpens(CPuzzleDlg& dlg, AboutSeen& seen, std::function<void(HWND)> close)
{
    // Queued before the box exists, because opening it blocks the caller in a modal loop. `close`
    // is captured by value since this function returns before the lambda runs; `dlg` and `seen`
    // are captured by reference and must outlive the run.
    WhenLoopRuns([&dlg, &seen, close] {
        QWidget* box = OpenModalBox(dlg.m_hWnd);
        const HWND about = WindowOfWidget(box);
        seen.window = about;
        // Some callers close the box with a key press that names no window, so the box has to be
        // active first.
        EXPECT_TRUE(WaitUntilActive(about));
        seen.view = ViewOf(box);
        seen.ownerDisabled = !dlg.IsWindowEnabled();
        seen.menuHasAbout = MenuHasAbout(GetSystemMenu(about, FALSE));
        // Comes last, since the view, the owner's state and the menu can be read only while the
        // box is open.
        close(about);
    });
}

void ExpectAboutBoxSeen(const AboutSeen& seen)
{
    ASSERT_TRUE(seen.view.found) << "the About box did not open";
    EXPECT_EQ(seen.view.caption, QString::fromUtf8("关于 Nuvrel"));
    EXPECT_TRUE(seen.view.texts.contains(QString::fromUtf8("Nuvrel 1.0 版")));
    EXPECT_EQ(seen.view.buttons, QStringList{kOk});
    EXPECT_TRUE(seen.ownerDisabled) << "the About box must be modal over the puzzle window";
    EXPECT_FALSE(seen.menuHasAbout) << "the About box's own menu has no About item";
}

QMenu* OpenPopupMenu()
{
    // Null when no popup is open, and also when the open popup is not a QMenu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST(AboutItem, IsAppendedAfterASeparatorAtTheEndOfTheWindowMenu)
{
    RunPuzzleDialog([](CPuzzleDlg& dlg) {
        const HMENU menu = GetSystemMenu(dlg.m_hWnd, FALSE);
        ASSERT_NE(menu, nullptr);
        const int count = GetMenuItemCount(menu);
        // Guards the index count - 2 used below for the separator.
        ASSERT_GE(count, 2);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), UINT(IDM_ABOUT));
        EXPECT_NE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
        char text[64] = {};
        GetMenuString(menu, IDM_ABOUT, text, sizeof text, MF_BYCOMMAND);
        EXPECT_EQ(Cp936ToUtf8(text), "关于 Nuvrel(&A)...");
        // Everything before the separator is checked too, so the item is present exactly once, at
        // the end.
        for (int i = 0; i < count - 2; ++i)
            EXPECT_NE(GetMenuItemID(menu, i), UINT(IDM_ABOUT));
    });
}

TEST(AboutItem, ChosenWithTheMouseOpensTheModalAboutBoxWhichOkCloses)
{
    AboutSeen seen;
    RunPuzzleDialog([&](CPuzzleDlg& dlg) {
        // Armed before the right click below, whose menu runs its own loop and returns only when
        // the menu has closed.
        WhenLoopRuns([&] {
            QMenu* menu = OpenPopupMenu();
            ASSERT_NE(menu, nullptr) << "no window menu opened";
            QAction* about = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QString::fromUtf8("关于")))
                    about = action;
            ASSERT_NE(about, nullptr);
            // Armed before the item is clicked, because that click leads into the box's modal run.
            // The runs nest: the menu's handler starts the box, and the box's handler ends it.
            WhenAboutOpens(dlg, seen, [](HWND box) { ClickBoxButton(WidgetOf(box), kOk); });
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(about).center());
        });
        // A right click on the dialog's background, below the grid and above the credit text,
        // given to the window as the window system gives it.
        QTest::mouseClick(WidgetOf(dlg)->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          QPoint(150, 236));
        // Back here only when the About box's run has ended.
        EXPECT_FALSE(::IsWindow(seen.window));
        // The box disabled its owner while open, so this shows that closing it enabled the owner
        // again.
        EXPECT_TRUE(dlg.IsWindowEnabled());
    });
    // Checked after the dialog's run, when the nested handlers have filled `seen`.
    ExpectAboutBoxSeen(seen);
}

TEST(AboutItem, AccessKeyAInTheMenuOpenedByAltSpaceOpensItAndEnterAndEscapeClose)
{
    for (Qt::Key closeKey : {Qt::Key_Return, Qt::Key_Escape}) {
        // A fresh record for each key, so the second pass cannot succeed on what the first one
        // saw.
        AboutSeen seen;
        RunPuzzleDialog([&](CPuzzleDlg& dlg) {
            WhenLoopRuns([&] {
                QMenu* menu = OpenPopupMenu();
                ASSERT_NE(menu, nullptr) << "Alt+Space opened no window menu";
                WhenAboutOpens(dlg, seen, [closeKey](HWND) { PressKey(closeKey); });
                // A is the access key that the "(&A)" in the item's text defines.
                QTest::keyClick(menu, Qt::Key_A);
            });
            PressKey(Qt::Key_Space, Qt::AltModifier);
            EXPECT_FALSE(::IsWindow(seen.window)) << "key " << closeKey;
            EXPECT_TRUE(::IsWindow(dlg.m_hWnd)) << "closing the About box ends only the About box";
        });
        ExpectAboutBoxSeen(seen);
    }
}

TEST(AboutCommand, EverySystemCommandWhoseBitsFourToFifteenRead001OpensTheBox)
{
    // Masked with 0xFFF0, each value gives 0x0010, which is IDM_ABOUT. 0x001F loses its low four
    // bits; 0xFFFF001F loses those and everything above bit fifteen.
    for (UINT command : {0x0010u, 0x0013u, 0x001Fu, 0x10010u, 0xFFFF001Fu}) {
        AboutSeen seen;
        RunPuzzleDialog([&](CPuzzleDlg& dlg) {
            WhenAboutOpens(dlg, seen, [](HWND box) { ::SendMessage(box, WM_COMMAND, IDCANCEL, 0); });
            dlg.SendMessage(WM_SYSCOMMAND, command, 0);
        });
        EXPECT_TRUE(seen.view.found) << std::hex << command;
    }
}

TEST(AboutCommand, OtherSystemCommandsKeepTheirStandardEffect)
{
    bool boxSeen = false;
    const INT_PTR result = RunPuzzleDialog([&](CPuzzleDlg& dlg) {
        WhenLoopRuns([&] { boxSeen = OpenModalBox(dlg.m_hWnd) != nullptr; });
        // 0x0020 is the nearest value above the range that opens the box: masked with 0xFFF0 it
        // stays 0x0020.
        dlg.SendMessage(WM_SYSCOMMAND, 0x0020, 0);
        // Gives the queued probe an event loop to run in when no box has opened one.
        QTest::qWait(20);
        EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
        dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(dlg.IsIconic());
        dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(dlg.IsIconic());
        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_FALSE(boxSeen);
    // SC_CLOSE takes the dialog's cancel route, unlike the Exit button, whose run ends with -1.
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
