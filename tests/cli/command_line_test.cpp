/*
 * Runs the solver with different arguments and checks its output, messages and exit status: files
 * mixed with standard input, unreadable names, help and version, wildcards, and the forms of -j
 * that are taken or refused. Most tests put a board on standard input even where it must not be
 * read, so that a stray answer would show up in the output. Status 0 stands for a run without
 * complaint, 1 for an invalid line and 2 for a refused option or an unreadable file. The last
 * tests cover long input and answers given while the input is still open.
 */
#include "case_name.h"
#include "known_board.h"
#include "solver_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kBoard = kPuzzle;
const std::string kAnswer = std::string(kSolution) + "\n";
// Two 1s in the first row, and 2 + 79 = 81 cells, so the line is a well-formed board that breaks
// the rules of the puzzle, not an invalid line.
const std::string kInconsistent = "11" + std::string(79, '.');

TEST(CommandLine, FilesAndStandardInputAreAnsweredInArgumentOrder)
{
    const std::string first = WriteTempFile("first.txt", kBoard + "\n" + kInconsistent + "\n");
    const std::string second = WriteTempFile("second.txt", kInconsistent + "\n");
    // "-" stands for standard input and is placed between the files, so its answer must come
    // third, after both of the first file's.
    const SolverRun run = RunSolver({ first, "-", second }, kBoard + "\n");
    EXPECT_EQ(run.out, kAnswer + "inconsistent\n" + kAnswer + "inconsistent\n");
    EXPECT_EQ(run.status, 0);
}

TEST(CommandLine, InvalidLineMessageNamesItsFileAndCountsSkippedLines)
{
    const std::string good = WriteTempFile("good.txt", kBoard + "\n");
    const std::string bad = WriteTempFile("bad.txt", "# header\n\n" + kBoard.substr(2) + "\n" + kBoard + "\n");
    const SolverRun run = RunSolver({ good, bad });
    EXPECT_EQ(run.out, kAnswer + "invalid\n" + kAnswer);
    EXPECT_EQ(run.err, "nuvrel-solve: " + bad + ":3:80: line too short: 79 cells, a board has 81\n");
    EXPECT_EQ(run.status, 1);
}

TEST(CommandLine, UnreadableFilesAreReportedAndTheOthersStillAnswered)
{
    const std::string good = WriteTempFile("good.txt", kBoard + "\n");
    const std::string missing = good + ".missing";
    // The directory fails in another way than the missing file: the expected message is about
    // reading it, not opening it. Both failures are reported in argument order, and the good file
    // between them is still answered.
    const SolverRun run = RunSolver({ missing, good, testing::TempDir() }, "");
    EXPECT_EQ(run.out, kAnswer);
    EXPECT_EQ(run.err, "nuvrel-solve: cannot open '" + missing + "': No such file or directory\n"
                       "nuvrel-solve: " + testing::TempDir() + ": cannot read: Is a directory\n");
    EXPECT_EQ(run.status, 2);
}

TEST(CommandLine, HelpExplainsTheFormatsAndOptionsAndReadsNoInput)
{
    const SolverRun run = RunSolver({ "--help" }, kBoard + "\n");
    // rfind with position 0 can match only at the very start, so this checks how the text begins.
    EXPECT_EQ(run.out.rfind("Usage: nuvrel-solve [OPTION]... [FILE]...\n", 0), 0u) << run.out;
    for (const char* topic : { "standard input", "'#'", "carriage return", "byte-order mark", "no solution",
                               "inconsistent", "invalid", "text after the board", "-j N", "--version", "Exit status" })
        EXPECT_NE(run.out.find(topic), std::string::npos) << topic;
    EXPECT_EQ(run.status, 0);
    // This run is given no board, so equal output also shows that the board above was not
    // answered.
    EXPECT_EQ(RunSolver({ "-h" }).out, run.out);
}

TEST(CommandLine, VersionIsTheBuildsAndReadsNoInput)
{
    for (const char* option : { "--version", "-V" }) {
        const SolverRun run = RunSolver({ option }, kBoard + "\n");
        // NUVREL_VERSION has to be a string literal, since it is joined to its neighbours at
        // compile time. The whole output is compared, so an answer after the version would fail.
        EXPECT_EQ(run.out, "nuvrel-solve " NUVREL_VERSION "\n") << option;
        EXPECT_EQ(run.err, "") << option;
        EXPECT_EQ(run.status, 0) << option;
    }
}

TEST(CommandLine, DoubleDashMakesTheNextArgumentsFileNames)
{
    // After "--" the word is a file name, so the error about a missing file is the proof wanted;
    // standard input is not read, as a file was named.
    const SolverRun run = RunSolver({ "--", "--help" }, kBoard + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "nuvrel-solve: cannot open '--help': No such file or directory\n");
    EXPECT_EQ(run.status, 2);
}

// A POSIX shell expands wildcards before the program starts, and the program takes what it
// is given as names; cmd.exe leaves them to the program, which expands them itself. A pattern
// that matches nothing is a name on both.
TEST(CommandLine, WildcardsAreExpandedWhereNoShellDoesIt)
{
    const std::string first = WriteTempFile("glob_a.txt", kBoard + "\n");
    WriteTempFile("glob_b.txt", kInconsistent + "\n");
    // Cutting the 5 characters "a.txt" leaves a path ending in "glob_", so the pattern matches
    // both files written above and the other one, "glob_*.none", matches neither.
    const std::string pattern = first.substr(0, first.size() - 5) + "?.txt";
    const std::string nothing = first.substr(0, first.size() - 5) + "*.none";
    const SolverRun run = RunSolver({ "-j", "1", pattern, nothing });
#ifdef _WIN32
    // In the order the folder lists them, which need not be by name.
    const std::vector<std::string> answers = SplitLines(run.out);
    EXPECT_EQ(answers.size(), 2u);
    // Counted, not compared by position, because the two answers may come in either order.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), kSolution), 1) << run.out;
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "inconsistent"), 1) << run.out;
    EXPECT_EQ(run.err, "nuvrel-solve: cannot open '" + nothing + "': No such file or directory\n");
#else
    // Here the pattern is itself a name that no file has, so both arguments fail and nothing is
    // answered.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "nuvrel-solve: cannot open '" + pattern + "': No such file or directory\n"
                       "nuvrel-solve: cannot open '" + nothing + "': No such file or directory\n");
#endif
    // The same on both systems, since the pattern that matches nothing fails on each of them.
    EXPECT_EQ(run.status, 2);
}

// There is no description here, so the cases are named by their index, and a row put in the middle
// renumbers those after it.
struct RefusedCase {
    std::vector<std::string> args;
    std::string message; // after "nuvrel-solve: "
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    // The quotes make an empty argument or a leading blank visible, as in '-j' ' 4'.
    for (const std::string& arg : c.args)
        *os << "'" << arg << "' ";
}

class RefusedOption : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOption, IsReportedBeforeAnyInputIsRead)
{
    const SolverRun run = RunSolver(GetParam().args, kBoard + "\n");
    // A good board was waiting on standard input, so empty output shows that the option was
    // refused before any answer.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "nuvrel-solve: " + GetParam().message + "\n");
    EXPECT_EQ(run.status, 2);
}

// Begins with the quote that closes the value: "bad number of jobs '0" and this make "'0'; it is a
// whole number...".
const std::string kBadJobs = "'; it is a whole number from 1 to 1024";

// The whole value must be a number in range: "4x" fails for its tail, " 4" for the blank that
// strtol would skip, and the 23-digit one must not wrap round into the range. "-2" after "-j" is
// taken as its value, not as another option. 1025 is the first number above the limit.
INSTANTIATE_TEST_SUITE_P(Options, RefusedOption, testing::Values(
    RefusedCase { { "--fast" }, "unknown option '--fast'; try 'nuvrel-solve --help'" },
    RefusedCase { { "-j" }, "option '-j' needs a number of jobs; try 'nuvrel-solve --help'" },
    RefusedCase { { "--jobs=2" }, "unknown option '--jobs=2'; try 'nuvrel-solve --help'" },
    RefusedCase { { "-j", "0" }, "bad number of jobs '0" + kBadJobs },
    RefusedCase { { "-j", "-2" }, "bad number of jobs '-2" + kBadJobs },
    RefusedCase { { "-j", "" }, "bad number of jobs '" + kBadJobs },
    RefusedCase { { "-j", "1025" }, "bad number of jobs '1025" + kBadJobs },
    RefusedCase { { "-j", "99999999999999999999999" }, "bad number of jobs '99999999999999999999999" + kBadJobs },
    RefusedCase { { "-j4x" }, "bad number of jobs '4x" + kBadJobs },
    RefusedCase { { "-j", " 4" }, "bad number of jobs ' 4" + kBadJobs },
    RefusedCase { { "-jfour" }, "bad number of jobs 'four" + kBadJobs }
));

// The range of -j that --help and the man page give is the one the program takes: its
// largest value works and the next one is refused.
TEST(CommandLine, HelpAndManPageGiveTheJobRangeTheProgramTakes)
{
    const std::string help = RunSolver({ "--help" }).out;
    const std::string manPage = ReadFile(NUVREL_SOURCE_DIR "/res/nuvrel-solve.1");
    // An empty text would mean that the page was not read, and the search below would then fail
    // with a misleading message.
    ASSERT_FALSE(manPage.empty());
    for (const auto& [what, text] : { std::pair { "--help", help }, std::pair { "man page", manPage } }) {
        const std::string from = "from 1 to ";
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << what;
        // Takes the digits right after the phrase: "from 1 to 1024." gives "1024". If the text
        // ends with the digits, find_first_not_of returns npos and substr stops at the end by
        // itself.
        const std::string largest = text.substr(at + from.size(), text.find_first_not_of("0123456789", at + from.size()) - at - from.size());
        // Must stop the test here, because std::stoul throws on an empty string.
        ASSERT_FALSE(largest.empty()) << what;
        EXPECT_EQ(RunSolver({ "-j", largest }, kBoard + "\n").out, kAnswer) << what;
        // With 1024 this is 1025, so the two runs test both sides of the limit.
        const std::string next = std::to_string(std::stoul(largest) + 1);
        EXPECT_EQ(RunSolver({ "-j", next }, kBoard + "\n").err, "nuvrel-solve: bad number of jobs '" + next + kBadJobs + "\n") << what;
    }
}

TEST(CommandLine, EveryFormOfTheJobOptionIsTaken)
{
    // The last form gives the option twice, which is allowed and not an error.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             { "-j", "3" }, { "-j3" }, { "-j", "1024" }, { "-j", "1", "-j", "2" } }) {
        const SolverRun run = RunSolver(args, kBoard + "\n");
        EXPECT_EQ(run.out, kAnswer) << args[0];
        EXPECT_EQ(run.status, 0) << args[0];
    }
}

// Lines of 82 bytes never line up with the reads, so many of them are split between two.
TEST(CommandLine, BoardsSplitBetweenReadsAreAnswered)
{
    std::string input;
    std::string expected;
    // The two kinds of board alternate, starting with the inconsistent one, so an answer lost,
    // doubled or out of place changes the expected text.
    for (int i = 0; i < 3000; ++i) {
        input += (i % 2 ? kBoard : kInconsistent) + "\n";
        expected += i % 2 ? kAnswer : "inconsistent\n";
    }
    const SolverRun run = RunSolver({ WriteTempFile("many.txt", input) });
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 0);
}

class AnyJobs : public testing::TestWithParam<const char*> {};

// Someone feeding boards one at a time through a pipe gets each answer while the input is
// still open, not only at its end.
TEST_P(AnyJobs, AnswerIsWrittenWhileInputIsStillOpen)
{
    SolverSession session({ "-j", GetParam() });
    // The size asked for is the total so far, not the new part: 82, 164 and then 246 bytes. The
    // next board is written only after the wait for the answer before it.
    for (size_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(session.Write(kBoard + "\n"));
        // Generous: this guards against waiting forever, not against slowness.
        EXPECT_EQ(session.ReadUntil(i * kAnswer.size(), 20000).size(), i * kAnswer.size()) << "answer " << i;
    }
    const SolverRun run = session.Finish();
    // Finish returns the whole output, including what ReadUntil has already seen.
    EXPECT_EQ(run.out, kAnswer + kAnswer + kAnswer);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Jobs, AnyJobs, testing::Values("1", "4"));

} // namespace
