/*
 * Runs shell commands through popen and hands back their exit status and standard output; the
 * program check quotes its argument and goes through the same runner.
 */
#include "tests/install/shell_command.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

CommandResult RunShell(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    // Closing waits for the shell, so it comes after the output is drained. A shell ended by a
    // signal leaves the status at -1.
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

std::string Quoted(const std::string& word)
{
    std::string quoted = "'";
    // A single quote can't be escaped inside single quotes, so the quoting closes, adds \' and
    // reopens: it's becomes 'it'\''s'.
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool HaveProgram(const std::string& name)
{
    return RunShell("command -v " + Quoted(name) + " >/dev/null 2>&1").status == 0;
}

std::string MakeScratchFolder(const std::string& prefix)
{
    // mkdtemp overwrites the six X's in place, hence the writable, null-terminated copy; failure
    // gives an empty string.
    std::string pattern = std::string(NUVREL_TEST_SCRATCH) + "/" + prefix + "-XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    return mkdtemp(path.data()) ? std::string(path.data()) : std::string();
}
