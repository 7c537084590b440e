// The plain install: exactly the expected files, icons of the right pixel sizes, one application
// id throughout, and desktop entry, metainfo and man pages that their own tools accept.
#include "tests/install/installed_tree.h"
#include "tests/install/shell_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class InstallTree : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Installed().status, 0) << Installed().log; }

    static std::string Path(const std::string& relative) { return Installed().Path(relative); }
};

std::string IconPath(int size)
{
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return "share/icons/hicolor/" + folder + "/apps/" + kAppId + ".png";
}

// Width and height from a PNG's header chunk, which follows the 8-byte signature; 0 x 0 when the
// file is not a PNG.
std::pair<int, int> PngSize(const std::string& path)
{
    unsigned char head[24] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head), sizeof head);
    if (!file || std::string(reinterpret_cast<char*>(head + 1), 3) != "PNG" ||
        std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
        return {0, 0};
    const auto bigEndian = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    return {bigEndian(16), bigEndian(20)};
}

TEST_F(InstallTree, HoldsExactlyTheExpectedFiles)
{
    const std::string id = kAppId;
    std::set<std::string> expected = {
        "games/nuvrel",
        "bin/nuvrel-solve",
        "share/applications/" + id + ".desktop",
        "share/metainfo/" + id + ".metainfo.xml",
        "share/man/man6/nuvrel.6.gz",
        "share/man/man1/nuvrel-solve.1.gz",
        "share/doc/nuvrel/LICENSE",
    };
    for (int size : {16, 32, 48, 64, 128, 256})
        expected.insert(IconPath(size));

    std::set<std::string> installed;
    for (const auto& item : fs::recursive_directory_iterator(Installed().prefix))
        if (!item.is_directory())
            installed.insert(fs::relative(item.path(), Installed().prefix).string());
    EXPECT_EQ(installed, expected);

    for (const char* program : {"games/nuvrel", "bin/nuvrel-solve"}) {
        struct stat info {};
        ASSERT_EQ(stat(Path(program).c_str(), &info), 0) << program;
        EXPECT_TRUE(info.st_mode & S_IXOTH) << program << " is not executable by everyone";
    }
}

TEST_F(InstallTree, IconsHaveTheirFoldersPixelSize)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(IconPath(size));
        EXPECT_EQ(PngSize(Path(IconPath(size))), std::make_pair(size, size));
    }
}

// The desktop matches a running window to its launcher, and a software centre a component to
// its entry, by these names; one that drifts leaves the window without its icon.
TEST_F(InstallTree, DesktopEntryIconAndMetainfoShareTheApplicationId)
{
    const std::string id = kAppId;
    auto entry = ReadDesktopEntry(Path("share/applications/" + id + ".desktop"));
    EXPECT_EQ(entry["Icon"], id);
    // By its installed path: games/ is not on every PATH.
    EXPECT_EQ(entry["Exec"], Path("games/nuvrel"));
    // Qt names the window's class after the executable.
    EXPECT_EQ(entry["StartupWMClass"], "nuvrel");
    EXPECT_EQ(entry["Categories"], "Game;LogicGame;");
    for (const char* key : {"Name", "Name[zh_CN]", "Comment", "Comment[zh_CN]", "Keywords", "Keywords[zh_CN]"})
        EXPECT_FALSE(entry[key].empty()) << key;

    std::ifstream file(Path("share/metainfo/" + id + ".metainfo.xml"));
    const std::string metainfo{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(metainfo.find("<id>" + id + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
    // The component is the window program's; the batch solver is another package's.
    EXPECT_NE(metainfo.find("<binary>nuvrel</binary>"), std::string::npos);
}

TEST_F(InstallTree, DesktopEntryPassesDesktopFileValidate)
{
    if (!HaveProgram("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    const CommandResult result =
        RunShell("desktop-file-validate " + Quoted(Path("share/applications/" + std::string(kAppId) + ".desktop")) + " 2>&1");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "") << "hints or warnings";
}

TEST_F(InstallTree, MetainfoPassesAppstreamValidation)
{
    if (!HaveProgram("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
    const CommandResult result = RunShell("appstreamcli validate --no-net --no-color " +
                                          Quoted(Path("share/metainfo/" + std::string(kAppId) + ".metainfo.xml")) + " 2>&1");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("W:"), std::string::npos) << result.output;
}

// man as lintian runs it: every warning of groff reaches standard error.
TEST_F(InstallTree, ManPagesRenderWithoutWarnings)
{
    if (!HaveProgram("man"))
        GTEST_SKIP() << "man is not installed (Debian package man-db)";
    for (const char* page : {"share/man/man6/nuvrel.6.gz", "share/man/man1/nuvrel-solve.1.gz"}) {
        SCOPED_TRACE(page);
        const CommandResult result =
            RunShell("LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z " + Quoted(Path(page)) + " 2>&1 >/dev/null");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.output, "");
    }
}

// Every option the program's help names is explained in its man page, so the page keeps up
// with the program.
TEST_F(InstallTree, SolverManPageNamesEveryOptionOfItsHelp)
{
    if (!HaveProgram("groff"))
        GTEST_SKIP() << "groff is not installed (Debian package groff-base)";
    const CommandResult help = RunShell(Quoted(Path("bin/nuvrel-solve")) + " --help");
    ASSERT_EQ(help.status, 0);
    const CommandResult page =
        RunShell("gzip -dc " + Quoted(Path("share/man/man1/nuvrel-solve.1.gz")) + " | groff -man -Tascii -P-cbou 2>/dev/null");
    ASSERT_EQ(page.status, 0);

    const std::regex option(R"((^|[\s,\[|'])(--?[A-Za-z][A-Za-z-]*|--)(?=[\s,=\]|']|$))");
    std::set<std::string> options;
    for (std::sregex_iterator it(help.output.begin(), help.output.end(), option), end; it != end; ++it)
        options.insert((*it)[2]);
    EXPECT_TRUE(options.count("--help")) << "the help's options were not found:\n" << help.output;
    for (const std::string& name : options) {
        const std::regex named("(^|[^A-Za-z-])" + std::regex_replace(name, std::regex("-"), "\\-") + "($|[^A-Za-z-])");
        EXPECT_TRUE(std::regex_search(page.output, named)) << name << " is in the help but not in the man page";
    }
}

} // namespace
