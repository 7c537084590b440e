// The entry of the tests that drive the real program: the toolkit is started exactly as the
// program's own entry starts it, then the tests run inside it.

#include "platform/qt/toolkit.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The tests drive windows nobody sees; listing them at build time needs no display either.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int code = 0;
    {
        std::unique_ptr<QApplication> application = StartToolkit(argv[0]);
        code = RUN_ALL_TESTS();
    }
    return code;
}
