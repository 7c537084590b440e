/*
 * Runs helper programs by fork and exec and ends them with their owning object. The virtual
 * display hands its server a pipe and blocks until the display number arrives; the window wait
 * then polls that display while the given program lives.
 */
#include "tests/install/child_process.h"

#include "tests/install/shell_command.h"

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

Child::~Child()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

void Child::Start(const std::vector<std::string>& args, int keepFd)
{
    m_pid = fork();
    if (m_pid != 0)
        return;
    // Open descriptors can survive exec, so the child drops the inherited ones from 3 to 255,
    // except the one it was told to keep.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
}

bool Child::Running() const
{
    return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0;
}

VirtualDisplay::VirtualDisplay()
{
    // Xvfb picks a free display and writes its number to the pipe.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    m_server.Start({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                   pipeFds[1]);
    // With the parent's copy left open, the read below would never see end of file if the server
    // died before writing its number.
    close(pipeFds[1]);
    std::string number;
    for (char c; read(pipeFds[0], &c, 1) == 1 && c != '\n';)
        number += c;
    close(pipeFds[0]);
    if (!number.empty())
        m_name = ":" + number;
}

std::pair<std::string, std::string> WaitForNuvrelWindow(const std::string& display, const Child& program,
                                                        std::string& tree)
{
    // xwininfo lists each window with its name and then its class as ("instance" "class").
    const std::regex window(R"re("Nuvrel v1\.0": \("([^"]*)" "([^"]*)"\))re");
    std::smatch found;
    for (int attempt = 0; attempt < 600 && program.Running(); ++attempt) {
        tree = RunShell("xwininfo -display " + display + " -root -tree 2>/dev/null").output;
        if (std::regex_search(tree, found, window))
            return {found[1].str(), found[2].str()};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}
