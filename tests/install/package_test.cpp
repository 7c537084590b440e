// The Debian package that cpack makes from this build: its file name, its control fields, what
// it holds beyond the plain install, and lintian's verdict (no error).
#include "tests/install/shell_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

struct BuiltPackage {
    std::string folder;
    CommandResult cpack;
    std::string path; // the package file, empty when cpack wrote none

    BuiltPackage()
    {
        folder = MakeScratchFolder("package");
        cpack = RunShell(Quoted(NUVREL_CPACK) + " -G DEB --config " + Quoted(std::string(NUVREL_BUILD_DIR) + "/CPackConfig.cmake") +
                         " -B " + Quoted(folder) + " 2>&1");
        for (const auto& item : std::filesystem::directory_iterator(folder))
            if (item.path().extension() == ".deb")
                path = item.path().string();
    }
    ~BuiltPackage()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const BuiltPackage& Package()
{
    static const BuiltPackage package;
    return package;
}

class DebianPackage : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
            if (!HaveProgram(tool))
                GTEST_SKIP() << tool << " is not installed (Debian package dpkg-dev)";
        ASSERT_EQ(Package().cpack.status, 0) << Package().cpack.output;
        ASSERT_FALSE(Package().path.empty()) << Package().cpack.output;
    }

    static std::string Field(const std::string& name)
    {
        std::string value = RunShell("dpkg-deb -f " + Quoted(Package().path) + " " + name).output;
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }
};

TEST_F(DebianPackage, IsNamedAfterPackageVersionAndArchitecture)
{
    std::string architecture = RunShell("dpkg --print-architecture").output;
    architecture.erase(architecture.find_last_not_of('\n') + 1);
    EXPECT_EQ(std::filesystem::path(Package().path).filename().string(), "nuvrel_1.0.0.1_" + architecture + ".deb");
}

TEST_F(DebianPackage, ControlFieldsNameSectionAndDependencies)
{
    EXPECT_EQ(Field("Package"), "nuvrel");
    EXPECT_EQ(Field("Version"), "1.0.0.1");
    EXPECT_EQ(Field("Section"), "games");
    EXPECT_NE(Field("Maintainer"), "");
    const std::string depends = Field("Depends");
    // The face by name; the libraries as dpkg-shlibdeps found them.
    for (const char* package : {"fonts-arphic-uming", "libqt6widgets6", "libc6"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " missing from: " << depends;
    const std::string description = Field("Description");
    EXPECT_NE(description.find('\n'), std::string::npos) << "no long description: " << description;
}

TEST_F(DebianPackage, HoldsCopyrightChangelogAndThePrograms)
{
    const std::string contents = RunShell("dpkg-deb -c " + Quoted(Package().path)).output;
    for (const char* path : {"./usr/share/doc/nuvrel/copyright", "./usr/share/doc/nuvrel/changelog.gz",
                             "./usr/games/nuvrel", "./usr/bin/nuvrel-solve",
                             "./usr/share/applications/io.github.nuvrel.Nuvrel.desktop"})
        EXPECT_NE(contents.find(std::string(" ") + path + "\n"), std::string::npos) << path << " missing:\n" << contents;
}

TEST_F(DebianPackage, DesktopEntryRunsTheProgramWhereThePackagePutsIt)
{
    const CommandResult entry = RunShell("dpkg-deb --fsys-tarfile " + Quoted(Package().path) +
                                         " | tar -xO ./usr/share/applications/io.github.nuvrel.Nuvrel.desktop");
    EXPECT_NE(entry.output.find("\nExec=/usr/games/nuvrel\n"), std::string::npos) << entry.output;
}

TEST_F(DebianPackage, LintianFindsNoError)
{
    if (!HaveProgram("lintian"))
        GTEST_SKIP() << "lintian is not installed (Debian package lintian)";
    const CommandResult result = RunShell("lintian --display-info " + Quoted(Package().path) + " 2>&1");
    // The whole verdict goes to the log, warnings and notes included.
    std::cout << "lintian " << std::filesystem::path(Package().path).filename().string() << ":\n" << result.output;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    EXPECT_NE(result.status, 2) << "lintian did not run";
}

} // namespace
