// The running window's class, read from a real X server, is the one the desktop entry's
// StartupWMClass names: that is how a desktop groups the window under its launcher.
#include "tests/install/installed_tree.h"
#include "tests/install/shell_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

namespace {

// A child process, ended (SIGTERM) and reaped when the object goes.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Runs the program with the arguments; keepFd stays open in the child.
    void Start(const std::vector<std::string>& args, int keepFd = -1)
    {
        m_pid = fork();
        if (m_pid != 0)
            return;
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd)
                close(fd);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    bool Running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t m_pid = -1;
};

TEST(WindowClass, IsTheDesktopEntrysStartupWMClass)
{
    if (!HaveProgram("Xvfb") || !HaveProgram("xwininfo"))
        GTEST_SKIP() << "needs Xvfb (Debian package xvfb) and xwininfo (x11-utils)";
    ASSERT_EQ(Installed().status, 0) << Installed().log;
    const std::string wmClass = ReadDesktopEntry(Installed().Path("share/applications/" + std::string(kAppId) + ".desktop"))["StartupWMClass"];
    ASSERT_FALSE(wmClass.empty());

    // Xvfb picks a free display and writes its number to the pipe.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    Child server;
    server.Start({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                 pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    for (char c; read(pipeFds[0], &c, 1) == 1 && c != '\n';)
        number += c;
    close(pipeFds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;

    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    Child program;
    program.Start({Installed().Path("games/nuvrel")});

    // xwininfo lists each window with its name and then its class as ("instance" "class").
    const std::regex window(R"re("Nuvrel v1\.0": \("([^"]*)" "([^"]*)"\))re");
    std::smatch found;
    std::string tree;
    for (int attempt = 0; attempt < 600 && program.Running(); ++attempt) {
        tree = RunShell("xwininfo -display " + display + " -root -tree 2>/dev/null").output;
        if (std::regex_search(tree, found, window))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(found.empty()) << "no window \"Nuvrel v1.0\" appeared:\n" << tree;
    EXPECT_EQ(found[2].str(), wmClass) << "WM_CLASS class";
    EXPECT_EQ(found[1].str(), "nuvrel") << "WM_CLASS instance";
}

} // namespace
