// A whole session of the program, run by the leak check as a child process: the program's own
// entry path from start to exit, with a user who types, solves, meets the invalid-input message,
// opens the About box and exits. Whatever the session leaves unfreed is reported when the
// process ends, after the static destructors have run.

#include "app/process_objects.h"
#include "platform/framework.h"
#include "program_driver.h"
#include "res/resource.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kOk = QString::fromUtf8("确定");

const char kPuzzle[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6"
                       ".6....28....419..5....8..79";
const std::string kSolution = "534678912672195348198342567859761423426853791713924856"
                              "961537284287419635345286179";

TEST(WholeSession, TypeSolveInvalidInputAboutAndExit)
{
    bool ran = false;
    ModalBoxView message;
    ModalBoxView about;
    WhenLoopRuns([&] {
        CWnd* dlg = AfxGetApp()->m_pMainWnd;
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(WaitUntilActive(dlg->m_hWnd));
        ran = true;

        EnterPuzzle(kPuzzle);
        TypeIntoCell(80, "x0"); // dropped, the cell keeps its digit
        ClickButton(*dlg, IDC_SOLVE);
        EXPECT_EQ(GridText(), kSolution);

        ClickButton(*dlg, IDC_CLEAR);
        EnterPuzzle("55");
        WhenLoopRuns([&] {
            QWidget* box = OpenModalBox(dlg->m_hWnd);
            message = ViewOf(box);
            ClickBoxButton(box, kOk);
        });
        ClickButton(*dlg, IDC_SOLVE);

        WhenLoopRuns([&] {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "Alt+Space opened no window menu";
            WhenLoopRuns([&] {
                QWidget* box = OpenModalBox(dlg->m_hWnd);
                about = ViewOf(box);
                ClickBoxButton(box, kOk);
            });
            QTest::keyClick(menu, Qt::Key_A);
        });
        PressKey(Qt::Key_Space, Qt::AltModifier);

        ClickButton(*dlg, IDC_EXIT);
    });
    char noArguments[] = "";
    AfxWinMain(AfxGetInstanceHandle(), nullptr, noArguments, SW_SHOWNORMAL);

    EXPECT_TRUE(ran);
    EXPECT_TRUE(message.texts.contains(QString::fromUtf8("输入数据不合法!")));
    EXPECT_EQ(about.caption, QString::fromUtf8("关于 Nuvrel"));
}

// Loses one block on purpose, so the leak check can show that its checker reports a loss.
char* volatile lostBlock = nullptr;

TEST(LeakCheckProbe, LosesOneBlockOf48Bytes)
{
    lostBlock = new char[48];
    lostBlock = nullptr;
}

} // namespace
