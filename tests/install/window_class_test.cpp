// The running window's class, read from a real X server, is the one the desktop entry's
// StartupWMClass names: that is how a desktop groups the window under its launcher.
#include "tests/install/child_process.h"
#include "tests/install/installed_tree.h"
#include "tests/install/shell_command.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(WindowClass, IsTheDesktopEntrysStartupWMClass)
{
    if (!HaveProgram("Xvfb") || !HaveProgram("xwininfo"))
        GTEST_SKIP() << "needs Xvfb (Debian package xvfb) and xwininfo (x11-utils)";
    ASSERT_EQ(Installed().status, 0) << Installed().log;
    const std::string wmClass = ReadDesktopEntry(Installed().Path("share/applications/" + std::string(kAppId) + ".desktop"))["StartupWMClass"];
    ASSERT_FALSE(wmClass.empty());

    const VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    Child program;
    program.Start({Installed().Path("games/nuvrel")});

    std::string tree;
    const auto [instance, windowClass] = WaitForNuvrelWindow(display.Name(), program, tree);
    ASSERT_FALSE(windowClass.empty()) << "no window \"Nuvrel v1.0\" appeared:\n" << tree;
    EXPECT_EQ(windowClass, wmClass) << "WM_CLASS class";
    EXPECT_EQ(instance, "nuvrel") << "WM_CLASS instance";
}

} // namespace
