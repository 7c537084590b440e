#pragma once
// Programs the install checks start and end themselves: a child process, a virtual X display,
// and the wait for a window of a running program on it.

#include <string>
#include <vector>

// A child process, ended (SIGTERM) and reaped when the object goes.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();
    // Runs the program with the arguments; keepFd stays open in the child.
    void Start(const std::vector<std::string>& args, int keepFd = -1);
    bool Running() const;

private:
    int m_pid = -1;
};

// An Xvfb server on a display it picks itself, ended with the object.
class VirtualDisplay {
public:
    VirtualDisplay();
    // ":N", or empty when the server did not start.
    const std::string& Name() const { return m_name; }

private:
    Child m_server;
    std::string m_name;
};

// The (instance, class) of WM_CLASS of the window titled "Nuvrel v1.0" on the display, read by
// xwininfo; waits while the program runs, up to 30 s. Empty when no such window appeared; then
// tree holds the last window tree read.
std::pair<std::string, std::string> WaitForNuvrelWindow(const std::string& display, const Child& program,
                                                        std::string& tree);
