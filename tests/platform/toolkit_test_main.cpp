// The window-layer tests start the toolkit as the program's entry does (program name only, the
// font substitution), on the offscreen platform unless another one is asked for.

#include "platform/qt/toolkit.h"
#include "test_app.h"

#include <QApplication>

#include <gtest/gtest.h>

TestApp g_testApp;

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
    ON_COMMAND(kAppCommand, OnAppCommand)
END_MESSAGE_MAP()

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> application = StartToolkit(argv[0]);
    return RUN_ALL_TESTS();
}
