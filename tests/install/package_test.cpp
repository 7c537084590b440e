// The Debian packages that cpack makes from this build, one per program as Debian splits a game
// from a command-line tool: their file names and control fields, their files (each its own,
// together the plain install), metainfo that claims only its own package's programs, no address
// the project does not have, lintian's verdict, and each installed, run, removed and purged
// with dpkg in a throwaway root.
#include "tests/install/child_process.h"
#include "tests/install/installed_tree.h"
#include "tests/install/shell_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ExpectedPackage {
    std::string name;
    std::string program; // its path in the package
    std::vector<std::string> alsoHolds; // its other files that only it holds
    std::map<std::string, std::string> fields; // control fields with their exact values
    std::vector<std::string> depends; // packages the Depends field names
    std::vector<std::string> dependsNot; // name prefixes Depends must not name
};

const std::vector<ExpectedPackage>& ExpectedPackages()
{
    static const std::vector<ExpectedPackage> packages = {
        {"nuvrel",
         "usr/games/nuvrel",
         {"usr/share/man/man6/nuvrel.6.gz", "usr/share/applications/io.github.nuvrel.Nuvrel.desktop",
          "usr/share/metainfo/io.github.nuvrel.Nuvrel.metainfo.xml"},
         {{"Section", "games"}, {"Priority", "optional"}, {"Suggests", "nuvrel-solve"}},
         // The face and the toolkit's exact version by name; the libraries as dpkg-shlibdeps
         // found them.
         {"fonts-arphic-uming", "qt6-base-abi", "libqt6widgets6", "libc6"},
         {}},
        // A pipeline's tool in /usr/bin is no game; it runs where no desktop is, so it pulls in
        // nothing of the toolkit, X or the dialogs' face.
        {"nuvrel-solve",
         "usr/bin/nuvrel-solve",
         {"usr/share/man/man1/nuvrel-solve.1.gz"},
         {{"Section", "utils"}, {"Priority", "optional"}, {"Source", "nuvrel"}},
         {"libc6"},
         {"libqt6", "libx", "fonts-", "nuvrel"}},
    };
    return packages;
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string Architecture()
{
    static const std::string architecture = Trimmed(RunShell("dpkg --print-architecture").output);
    return architecture;
}

std::string DebFileName(const std::string& package)
{
    return package + "_" + NUVREL_VERSION + "_" + Architecture() + ".deb";
}

struct BuiltPackages {
    std::string folder;
    CommandResult cpack;
    std::map<std::string, std::string> paths; // file name to path, for every package cpack wrote

    BuiltPackages()
    {
        folder = MakeScratchFolder("package");
        cpack = RunShell(Quoted(NUVREL_CPACK) + " -G DEB --config " + Quoted(std::string(NUVREL_BUILD_DIR) + "/CPackConfig.cmake") +
                         " -B " + Quoted(folder) + " 2>&1");
        for (const auto& item : fs::directory_iterator(folder))
            if (item.path().extension() == ".deb")
                paths[item.path().filename().string()] = item.path().string();
    }
    ~BuiltPackages()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const BuiltPackages& Built()
{
    static const BuiltPackages packages;
    return packages;
}

// The files (not folders) of a package, by path without the leading "./".
std::set<std::string> ReadFileList(const std::string& deb)
{
    std::set<std::string> files;
    const std::regex entry(R"(^([^d])\S*\s+\S+\s+\d+\s+\S+\s+\S+\s+\./(.*)$)");
    std::istringstream lines(RunShell("dpkg-deb -c " + Quoted(deb)).output);
    std::smatch found;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, found, entry))
            files.insert(found[2].str());
    return files;
}

// The files of the plain install, by their path in a package (under usr/).
std::set<std::string> PlainInstallAsPackaged()
{
    std::set<std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(Installed().prefix))
        if (!item.is_directory())
            files.insert("usr/" + fs::relative(item.path(), Installed().prefix).string());
    return files;
}

// An answer of nuvrel-solve is a solution of the board: 81 digits, the givens kept, every row,
// column and box holding each digit once. Empty when it is; otherwise what is wrong.
std::string CheckSolution(const std::string& board, const std::string& answer)
{
    if (answer.size() != 81 || answer.find_first_not_of("123456789") != std::string::npos)
        return "not 81 digits: " + answer;
    for (int cell = 0; cell < 81; ++cell)
        if (board[cell] != '.' && board[cell] != answer[cell])
            return "given at cell " + std::to_string(cell) + " changed: " + answer;
    for (int unit = 0; unit < 9; ++unit) {
        std::set<char> row, column, box;
        for (int i = 0; i < 9; ++i) {
            row.insert(answer[unit * 9 + i]);
            column.insert(answer[i * 9 + unit]);
            box.insert(answer[(unit / 3 * 3 + i / 3) * 9 + unit % 3 * 3 + i % 3]);
        }
        if (row.size() != 9 || column.size() != 9 || box.size() != 9)
            return "unit " + std::to_string(unit) + " repeats a digit: " + answer;
    }
    return "";
}

class DebianPackages : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
            if (!HaveProgram(tool))
                GTEST_SKIP() << tool << " is not installed (Debian package dpkg-dev)";
        ASSERT_EQ(Built().cpack.status, 0) << Built().cpack.output;
        for (const ExpectedPackage& package : ExpectedPackages())
            ASSERT_EQ(Built().paths.count(DebFileName(package.name)), 1u)
                << DebFileName(package.name) << " was not written:\n" << Built().cpack.output;
    }

    static std::string Deb(const std::string& package) { return Built().paths.at(DebFileName(package)); }

    static std::string Field(const std::string& package, const std::string& name)
    {
        return Trimmed(RunShell("dpkg-deb -f " + Quoted(Deb(package)) + " " + name).output);
    }

    // A file of the package as text, uncompressed when it is gzipped.
    static std::string FileText(const std::string& package, const std::string& path)
    {
        std::string command = "dpkg-deb --fsys-tarfile " + Quoted(Deb(package)) + " | tar -xO " + Quoted("./" + path);
        if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0)
            command += " | gzip -dc";
        return RunShell(command).output;
    }
};

TEST_F(DebianPackages, OnePerProgramNamedAfterPackageVersionAndArchitecture)
{
    std::set<std::string> expected, written;
    for (const ExpectedPackage& package : ExpectedPackages())
        expected.insert(DebFileName(package.name));
    for (const auto& [name, path] : Built().paths)
        written.insert(name);
    EXPECT_EQ(written, expected);
}

TEST_F(DebianPackages, ControlFieldsNameSectionSourceAndDependencies)
{
    for (const ExpectedPackage& package : ExpectedPackages()) {
        SCOPED_TRACE(package.name);
        EXPECT_EQ(Field(package.name, "Package"), package.name);
        EXPECT_EQ(Field(package.name, "Version"), NUVREL_VERSION);
        for (const auto& [name, value] : package.fields)
            EXPECT_EQ(Field(package.name, name), value) << name;
        // Debian wants a name and a mail address.
        EXPECT_TRUE(std::regex_match(Field(package.name, "Maintainer"), std::regex(R"([^<>@]+ <[^<>@\s]+@[^<>@\s]+\.[^<>@\s]+>)")))
            << Field(package.name, "Maintainer");

        std::set<std::string> depends;
        std::istringstream items(Field(package.name, "Depends"));
        for (std::string item; std::getline(items, item, ',');) {
            const std::size_t start = item.find_first_not_of(' ');
            if (start != std::string::npos)
                depends.insert(item.substr(start, item.find_first_of(" (:|", start) - start));
        }
        for (const std::string& name : package.depends)
            EXPECT_EQ(depends.count(name), 1u) << name << " missing from: " << Field(package.name, "Depends");
        for (const std::string& prefix : package.dependsNot)
            for (const std::string& name : depends)
                EXPECT_NE(name.rfind(prefix, 0), 0u) << name << " in: " << Field(package.name, "Depends");

        const std::string description = Field(package.name, "Description");
        const std::size_t lineEnd = description.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << "no long description: " << description;
        EXPECT_GT(lineEnd, 0u) << "no synopsis";
    }
}

TEST_F(DebianPackages, EachHoldsItsOwnFilesAndTogetherThePlainInstall)
{
    ASSERT_EQ(Installed().status, 0) << Installed().log;
    std::map<std::string, std::string> owner; // file to the package that holds it
    for (const ExpectedPackage& package : ExpectedPackages()) {
        SCOPED_TRACE(package.name);
        const std::set<std::string> files = ReadFileList(Deb(package.name));
        const std::string doc = "usr/share/doc/" + package.name + "/";
        std::vector<std::string> own = package.alsoHolds;
        own.insert(own.end(), {package.program, doc + "copyright", doc + "changelog.gz"});
        for (const std::string& path : own)
            EXPECT_EQ(files.count(path), 1u) << path << " missing";
        for (const std::string& path : files) {
            const auto [other, added] = owner.emplace(path, package.name);
            EXPECT_TRUE(added) << path << " is also in " << other->second;
            // Debian's place for a package's documents is a folder of its own name.
            if (path.rfind("usr/share/doc/", 0) == 0) {
                EXPECT_EQ(path.rfind(doc, 0), 0u) << path;
            }
            if (path.rfind("usr/bin/", 0) == 0 || path.rfind("usr/games/", 0) == 0) {
                EXPECT_EQ(path, package.program) << "a program of another package";
            }
        }
    }

    // Beside its documents, what the packages hold is exactly what the plain install puts in
    // place, where the licence is LICENSE instead of the copyright files.
    std::set<std::string> packaged, installed = PlainInstallAsPackaged();
    for (const auto& [path, package] : owner)
        if (path.rfind("usr/share/doc/", 0) != 0)
            packaged.insert(path);
    for (auto it = installed.begin(); it != installed.end();)
        it = it->rfind("usr/share/doc/", 0) == 0 ? installed.erase(it) : std::next(it);
    EXPECT_EQ(packaged, installed);
}

TEST_F(DebianPackages, DesktopEntryRunsTheProgramWhereThePackagePutsIt)
{
    const std::string entry = FileText("nuvrel", "usr/share/applications/" + std::string(kAppId) + ".desktop");
    EXPECT_NE(entry.find("\nExec=/usr/games/nuvrel\n"), std::string::npos) << entry;
}

// A software centre offers to install the package whose metainfo names a program or desktop
// entry; one that names another package's leaves that program uninstallable from there.
TEST_F(DebianPackages, MetainfoNamesOnlyItsOwnPackagesProgramsAndEntries)
{
    const std::regex binary("<binary>([^<]*)</binary>");
    const std::regex launchable(R"re(<launchable type="desktop-id">([^<]*)</launchable>)re");
    int named = 0;
    for (const ExpectedPackage& package : ExpectedPackages()) {
        const std::set<std::string> files = ReadFileList(Deb(package.name));
        for (const std::string& path : files) {
            if (path.rfind("usr/share/metainfo/", 0) != 0)
                continue;
            SCOPED_TRACE(package.name + ": " + path);
            const std::string metainfo = FileText(package.name, path);
            for (std::sregex_iterator it(metainfo.begin(), metainfo.end(), binary), end; it != end; ++it, ++named)
                EXPECT_TRUE(files.count("usr/bin/" + (*it)[1].str()) || files.count("usr/games/" + (*it)[1].str()))
                    << "names the program " << (*it)[1].str();
            for (std::sregex_iterator it(metainfo.begin(), metainfo.end(), launchable), end; it != end; ++it, ++named)
                EXPECT_EQ(files.count("usr/share/applications/" + (*it)[1].str()), 1u) << "names the entry " << (*it)[1].str();
        }
    }
    EXPECT_GE(named, 2) << "no metainfo named the window program and its entry";
}

// Every web or mail address in the packages' fields, documents, desktop entry and metainfo is
// one that exists, or one under .invalid, the top-level domain reserved for names that plainly
// reach no one. The only page named is the copyright format's own.
TEST_F(DebianPackages, NameNoAddressTheProjectDoesNotHave)
{
    const std::regex url(R"([A-Za-z][A-Za-z0-9+.-]*://([^/\s"'<>]+))");
    const std::regex mail(R"([A-Za-z0-9._%+-]+@([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+))");
    const std::set<std::string> existing = {"www.debian.org"};
    int mailAddresses = 0;
    for (const ExpectedPackage& package : ExpectedPackages()) {
        std::map<std::string, std::string> texts = {{"control", RunShell("dpkg-deb -f " + Quoted(Deb(package.name))).output}};
        for (const std::string& path : ReadFileList(Deb(package.name)))
            for (const char* folder : {"usr/share/doc/", "usr/share/metainfo/", "usr/share/applications/"})
                if (path.rfind(folder, 0) == 0)
                    texts[path] = FileText(package.name, path);
        for (const auto& [where, text] : texts) {
            SCOPED_TRACE(package.name + ": " + where);
            for (const std::regex* pattern : {&url, &mail})
                for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it) {
                    const std::string host = (*it)[1].str();
                    const bool invalid = host.size() > 8 && host.compare(host.size() - 8, 8, ".invalid") == 0;
                    EXPECT_TRUE(invalid || existing.count(host)) << it->str();
                    mailAddresses += pattern == &mail;
                }
        }
    }
    // Each package's Maintainer field and changelog hold one.
    EXPECT_GE(mailAddresses, 4) << "the mail addresses were not found";
}

TEST_F(DebianPackages, LintianFindsNothingToWarnAbout)
{
    if (!HaveProgram("lintian"))
        GTEST_SKIP() << "lintian is not installed (Debian package lintian)";
    std::string debs;
    for (const ExpectedPackage& package : ExpectedPackages())
        debs += " " + Quoted(Deb(package.name));
    const CommandResult result = RunShell("lintian --display-info" + debs + " 2>&1");
    // The whole verdict goes to the log, notes included.
    std::cout << "lintian:\n" << result.output;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    }
    EXPECT_NE(result.status, 2) << "lintian did not run";
}

// A root of its own for dpkg: the administrative folder holds this machine's package list, so
// that the dependencies count as installed (the programs run on this machine's libraries), and
// an empty file list for each of those packages that is not gone entirely, so that dpkg neither
// warns about them nor finds their files in this root.
class ThrowawayRoot {
public:
    ThrowawayRoot() : m_root(MakeScratchFolder("root"))
    {
        const fs::path admin = Admin();
        for (const char* folder : {"info", "updates", "triggers"})
            fs::create_directories(admin / folder);
        fs::copy_file("/var/lib/dpkg/status", admin / "status");
        std::ofstream(admin / "available").flush();
        std::istringstream names(Query("-W -f='${db:Status-Abbrev} ${binary:Package}\\n'").output);
        for (std::string state, name; names >> state >> name;)
            if (state.size() > 1 && state[1] != 'n')
                std::ofstream(admin / "info" / (name + ".list")).flush();
    }
    ~ThrowawayRoot()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    std::string Path(const std::string& relative) const { return m_root + "/" + relative; }

    // The include pattern puts back whatever this machine's dpkg settings leave out (documents,
    // man pages), so that the package's every file lands.
    CommandResult Dpkg(const std::string& arguments) const
    {
        return RunShell("dpkg --root=" + Quoted(m_root) + " --path-include='*' " + arguments + " 2>&1");
    }
    // The package's state in this root ("ii" installed, ...), or empty when dpkg knows nothing of it.
    std::string State(const std::string& package) const
    {
        const CommandResult result = Query("-W -f='${db:Status-Abbrev}' " + Quoted(package) + " 2>/dev/null");
        return result.status == 0 ? Trimmed(result.output) : std::string();
    }
    // Everything in the root outside dpkg's administrative folder.
    std::set<std::string> Contents() const
    {
        std::set<std::string> contents;
        for (auto it = fs::recursive_directory_iterator(m_root); it != fs::recursive_directory_iterator(); ++it) {
            const std::string relative = fs::relative(it->path(), m_root).string();
            if (relative == "var/lib/dpkg")
                it.disable_recursion_pending();
            else if (relative != "var" && relative != "var/lib")
                contents.insert(relative);
        }
        return contents;
    }

private:
    fs::path Admin() const { return fs::path(m_root) / "var/lib/dpkg"; }
    CommandResult Query(const std::string& arguments) const
    {
        return RunShell("dpkg-query --admindir=" + Quoted(Admin().string()) + " " + arguments);
    }

    std::string m_root;
};

TEST_F(DebianPackages, InstallRunRemoveAndPurgeInAThrowawayRoot)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "dpkg installs files owned by root, so it needs root";
    if (!HaveProgram("Xvfb") || !HaveProgram("xwininfo"))
        GTEST_SKIP() << "the window program's run needs Xvfb (Debian package xvfb) and xwininfo (x11-utils)";
    const ThrowawayRoot root;

    // One after the other; dpkg refuses a file that another package already holds.
    for (const ExpectedPackage& package : ExpectedPackages()) {
        SCOPED_TRACE(package.name);
        const CommandResult install = root.Dpkg("-i " + Quoted(Deb(package.name)));
        ASSERT_EQ(install.status, 0) << install.output;
        EXPECT_EQ(root.State(package.name), "ii");
        for (const std::string& path : ReadFileList(Deb(package.name)))
            EXPECT_TRUE(fs::is_regular_file(root.Path(path))) << path << " not installed";
    }

    const std::string board = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    const CommandResult solved = RunShell("echo " + board + " | " + Quoted(root.Path("usr/bin/nuvrel-solve")));
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(CheckSolution(board, Trimmed(solved.output)), "");

    {
        const VirtualDisplay display;
        ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", display.Name().c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("WAYLAND_DISPLAY");
        Child program;
        program.Start({root.Path("usr/games/nuvrel")});
        std::string tree;
        EXPECT_EQ(WaitForNuvrelWindow(display.Name(), program, tree).first, "nuvrel")
            << "the installed window program showed no window:\n" << tree;
    }

    const CommandResult remove = root.Dpkg("-r nuvrel nuvrel-solve");
    ASSERT_EQ(remove.status, 0) << remove.output;
    for (const ExpectedPackage& package : ExpectedPackages()) {
        SCOPED_TRACE(package.name);
        EXPECT_NE(root.State(package.name), "ii");
        for (const std::string& path : ReadFileList(Deb(package.name)))
            EXPECT_FALSE(fs::exists(root.Path(path))) << path << " left after removal";
    }

    const CommandResult purge = root.Dpkg("-P nuvrel nuvrel-solve");
    ASSERT_EQ(purge.status, 0) << purge.output;
    for (const ExpectedPackage& package : ExpectedPackages())
        EXPECT_TRUE(root.State(package.name).empty() || root.State(package.name)[1] == 'n') << package.name << ": " << root.State(package.name);
    // Not a file or folder of theirs left behind.
    EXPECT_EQ(root.Contents(), std::set<std::string>());
}

} // namespace
