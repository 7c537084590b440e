// nuvrel-solve: the options (-j, --help, --version, --), the inputs in order, and the exit status
// from what the inputs and the output did.

#include "cli/block_pipeline.h"
#include "cli/input_blocks.h"
#include "cli/output.h"
#include "cli/report.h"
#include "cli/system_io.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

const char kHelp[] =
    "Usage: nuvrel-solve [OPTION]... [FILE]...\n"
    "Solve the Sudoku boards in each FILE, one board per line, and print one answer line\n"
    "per board, in order. With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "A board is 81 cells, row by row: 1-9 for a given, '.' or '0' for an empty cell.\n"
    "Spaces and tabs around a board are ignored. Blank lines and lines whose first other\n"
    "character is '#' are skipped and get no answer. A line feed, a carriage return or\n"
    "both end a line; a UTF-8 byte-order mark at the start of an input is skipped.\n"
    "\n"
    "Each answer is one of:\n"
    "  81 digits     the solved board; of several solutions, the one that is smallest\n"
    "                read row by row as one number\n"
    "  no solution   the givens obey the rules, but no solution completes them\n"
    "  inconsistent  a digit repeats in a row, a column or a 3x3 box\n"
    "  invalid       the line is not a board (too few or too many cells, a character\n"
    "                that is not a cell, or text after the board); standard error names\n"
    "                the file, line and column of the first character that is wrong\n"
    "\n"
    "Options:\n"
    "  -j N           solve on up to N threads, N from 1 to 1024 (default: one per core;\n"
    "                 a small input uses fewer); the answers and messages are the same,\n"
    "                 in the same order, for every N\n"
    "  -V, --version  print the version and exit\n"
    "  -h, --help     print this help and exit\n"
    "  --             take every later argument as a file name\n"
    "\n"
    "Exit status: 0 when every line was a board or skipped, 1 when some line was invalid,\n"
    "2 when an option is wrong, a file cannot be read or the answers cannot be written.\n";

// NUVREL_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
const char kVersion[] = "nuvrel-solve " NUVREL_VERSION "\n";

// The help text and its "1 to 1024" are written by hand, so a change here needs one there.
constexpr unsigned kMaxJobs = 1024;

// The default for -j, held to the range that ParseJobs accepts.
unsigned CoreCount()
{
    const unsigned count = UsableCoreCount();
    return count > kMaxJobs ? kMaxJobs : count;
}

// A whole number from 1 to kMaxJobs, or 0.
unsigned ParseJobs(const char* text)
{
    // Stays 0 for an empty text, which is thus refused just as "0" is; leading zeros do no harm,
    // "007" gives 7.
    unsigned jobs = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        jobs = 10 * jobs + static_cast<unsigned>(*p - '0');
        // Checked after every digit, so the product above never exceeds 10 * 1024 + 9 and a text
        // of any length cannot overflow.
        if (jobs > kMaxJobs)
            return 0;
    }
    return jobs;
}

// Returns the exit status for main. The flush is part of the test because a write may fail only
// once the buffer is handed on.
int PrintText(const char* text, const char* what)
{
    Output output;
    if (output.Append(text, std::strlen(text)) && output.Flush())
        return 0;
    Report("cannot write the %s: %s", what, std::strerror(output.Error()));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    PrepareStandardStreams();
    unsigned jobs = CoreCount();
    // Options and file names may mix; options are taken out here, and the file names read in
    // their order.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        char* arg = argv[i];
        const char* jobsText = nullptr;
        // A lone "-" stays in place as a file name, and so does an empty argument, whose first
        // character is the terminator.
        if (optionsEnded || arg[0] != '-' || std::strcmp(arg, "-") == 0)
            continue;
        // Null marks an argument as used, so the second pass takes what is left as file names;
        // `arg` still holds the text for messages.
        argv[i] = nullptr;
        if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            // Acts at once, so order matters: "--help -j 0" prints the help, "-j 0 --help" reports
            // the bad number.
            return PrintText(kHelp, "help");
        } else if (std::strcmp(arg, "-V") == 0 || std::strcmp(arg, "--version") == 0) {
            return PrintText(kVersion, "version");
        } else if (std::strcmp(arg, "-j") == 0) {
            if (i + 1 == argc) {
                Report("option '%s' needs a number of jobs; try 'nuvrel-solve --help'", arg);
                return 2;
            }
            // The next argument is the number whatever it looks like: in "-j -- x" the "--" is
            // refused as a number and does not end the options.
            jobsText = argv[++i];
            argv[i] = nullptr;
        } else if (std::strncmp(arg, "-j", 2) == 0) {
            jobsText = arg + 2;
        } else {
            Report("unknown option '%s'; try 'nuvrel-solve --help'", arg);
            return 2;
        }
        // Each -j replaces the one before, but a bad one ends the run even if a good one follows.
        if (jobsText != nullptr) {
            jobs = ParseJobs(jobsText);
            if (jobs == 0) {
                Report("bad number of jobs '%s'; it is a whole number from 1 to %u", jobsText, kMaxJobs);
                return 2;
            }
        }
    }

    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr)
            paths.push_back(argv[i]);
    }
    if (paths.empty())
        paths.push_back("-");

    // The pipeline keeps references to both objects, so they are declared before it and outlive
    // it.
    Output output;
    InputBlocks inputs(std::move(paths), jobs);
    BlockPipeline pipeline(jobs, inputs, output);
    if (!pipeline.Run()) {
        Report("cannot write the answers: %s", std::strerror(output.Error()));
        return 2;
    }
    // An input that failed did not stop the later ones, and its status outranks that of invalid
    // lines.
    if (inputs.Trouble())
        return 2;
    return pipeline.InvalidLines() > 0 ? 1 : 0;
}
