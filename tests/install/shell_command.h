#pragma once
// Running the tools the install checks use (cmake, validators, man, lintian) through the shell.

#include <string>

struct CommandResult {
    int status = -1; // exit status, or -1 when the command did not exit normally
    std::string output; // standard output; a command that wants standard error redirects it
};

CommandResult RunShell(const std::string& command);

// A word the shell takes literally, whatever it holds.
std::string Quoted(const std::string& word);

// Whether the program is on the PATH.
bool HaveProgram(const std::string& name);

// A new empty folder inside the test's build folder, for one test process.
std::string MakeScratchFolder(const std::string& prefix);
