/*
 * Installs the build into a scratch folder on first use, keeping the command's status and output
 * for the tests to check, and parses desktop files into key and value pairs.
 */
#include "tests/install/installed_tree.h"

#include "tests/install/shell_command.h"

#include <filesystem>
#include <fstream>

const char kAppId[] = "io.github.nuvrel.Nuvrel";

namespace {

struct ScratchInstall : InstalledTree {
    ScratchInstall()
    {
        prefix = MakeScratchFolder("install");
        const CommandResult result = RunShell(Quoted(NUVREL_CMAKE) + " --install " + Quoted(NUVREL_BUILD_DIR) +
                                              " --prefix " + Quoted(prefix) + " 2>&1");
        status = result.status;
        log = result.output;
    }
    ~ScratchInstall()
    {
        std::error_code ignored;
        std::filesystem::remove_all(prefix, ignored);
    }
};

} // namespace

const InstalledTree& Installed()
{
    static const ScratchInstall tree;
    return tree;
}

std::map<std::string, std::string> ReadDesktopEntry(const std::string& path)
{
    std::map<std::string, std::string> entry;
    std::ifstream file(path);
    bool inEntry = false;
    for (std::string line; std::getline(file, line);) {
        // Any later group header turns collecting off again, so an Exec in another group cannot
        // overwrite the entry's own.
        if (!line.empty() && line[0] == '[')
            inEntry = line == "[Desktop Entry]";
        // Only the first '=' splits, so "Exec=a b=c" gives the key "Exec" and the value "a b=c".
        const std::size_t equals = line.find('=');
        if (inEntry && line[0] != '#' && equals != std::string::npos)
            entry[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entry;
}
