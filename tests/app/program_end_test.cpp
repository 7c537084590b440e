// However the puzzle dialog is ended, the framework's entry runs the application's start-up to
// its end and returns: the program ends, and nothing is shown on the way out.

#include "app/process_objects.h"
#include "app/puzzle_app.h"
#include "platform/framework.h"
#include "program_driver.h"
#include "res/resource.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The way of ending is a function that gets the main window and runs inside the dialog's loop.
struct Ending {
    const char* how;
    std::function<void(CWnd& dlg)> end;
};

const Ending kEndings[] = {
    {"Enter in a cell",
     [](CWnd&) {
         // Cell 40 is the centre one, 4 * 9 + 4; the click puts the focus in it before Enter is
         // pressed.
         ClickWindow(g_cells[40].m_hWnd);
         PressKey(Qt::Key_Return);
     }},
    {"Escape", [](CWnd&) { PressKey(Qt::Key_Escape); }},
    {"the window manager's close request", [](CWnd& dlg) { WidgetOf(dlg)->close(); }},
    {"the Exit button", [](CWnd& dlg) { ClickButton(dlg, IDC_EXIT); }},
};

TEST(ProgramEnd, EachWayOfEndingTheDialogEndsTheProgramWithoutAMessage)
{
    for (const Ending& ending : kEndings) {
        ResetProgramState();
        bool ran = false;
        bool boxSeen = false;
        HWND window = nullptr;
        // Queued first, because AfxWinMain returns only when the program has ended.
        WhenLoopRuns([&] {
            CWnd* dlg = AfxGetApp()->m_pMainWnd;
            ASSERT_NE(dlg, nullptr) << "the dialog is not the main window";
            window = dlg->m_hWnd;
            ASSERT_TRUE(::IsWindow(window));
            ASSERT_TRUE(WaitUntilActive(window));
            // Set only after the window is found and active, so an early failure in here also
            // shows up as a run that never happened.
            ran = true;
            // Queued before the ending acts. If the ending opened a message box, the box's nested
            // loop would run this check while the box is still there.
            WhenLoopRuns([&] { boxSeen = OpenModalBox(window) != nullptr; });
            ending.end(*dlg);
        });
        // The command line is passed as a non-const char pointer, which a string literal cannot
        // supply.
        char noArguments[] = "";
        AfxWinMain(AfxGetInstanceHandle(), nullptr, noArguments, SW_SHOWNORMAL);
        EXPECT_TRUE(ran) << ending.how;
        EXPECT_FALSE(boxSeen) << ending.how;
        EXPECT_FALSE(::IsWindow(window)) << ending.how;
        for (const CCellEdit& cell : g_cells) {
            EXPECT_FALSE(::IsWindow(cell.m_hWnd)) << ending.how;
            // The cells outlive their windows and keep their brushes until the process ends.
            EXPECT_NE(cell.m_brBack.GetSafeHandle(), nullptr) << ending.how;
        }
        EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr) << ending.how;
        // Without this the quit left by one ending would carry over into the next run.
        ForgetApplicationQuit();
    }
}

TEST(ProgramEnd, ApplicationWithoutANameOfItsOwnIsNamedAfterTheExecutable)
{
    ASSERT_NE(dynamic_cast<CPuzzleApp*>(AfxGetApp()), nullptr);
    QString name;
    WhenLoopRuns([&] {
        // The name is read while the dialog is up and converted from code page 936 to UTF-8 for
        // the comparison.
        name = QString::fromUtf8(Cp936ToUtf8(AfxGetApp()->m_pszAppName).c_str());
        // Closes the dialog so that AfxWinMain can return.
        AfxGetApp()->m_pMainWnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    char noArguments[] = "";
    AfxWinMain(AfxGetInstanceHandle(), nullptr, noArguments, SW_SHOWNORMAL);
    ForgetApplicationQuit();
    // completeBaseName removes only the last suffix, so a file called a.b.exe would give a.b.
    EXPECT_EQ(name, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

} // namespace
