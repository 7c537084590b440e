#include "cli/answer_stream.h"
#include "cli/report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char kHelp[] =
    "Usage: nuvrel-solve [FILE]...\n"
    "Solve the Sudoku boards in each FILE, one board per line, and print one answer line\n"
    "per board, in order. With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "A board is 81 cells, row by row: 1-9 for a given, '.' or '0' for an empty cell.\n"
    "Spaces, tabs and carriage returns around a board are ignored. Blank lines and lines\n"
    "whose first other character is '#' are skipped and get no answer.\n"
    "\n"
    "Each answer is one of:\n"
    "  81 digits     the solved board; of several solutions, the one that is smallest\n"
    "                read row by row as one number\n"
    "  no solution   the givens obey the rules, but no solution completes them\n"
    "  inconsistent  a digit repeats in a row, a column or a 3x3 box\n"
    "  invalid       the line is not a board (too few or too many cells, or a character\n"
    "                that is not a cell); standard error names the file, line and column\n"
    "\n"
    "Options:\n"
    "  -h, --help    print this help and exit\n"
    "  --            take every later argument as a file name\n"
    "\n"
    "Exit status: 0 when every line was a board or skipped, 1 when some line was invalid,\n"
    "2 when an option is unknown, a file cannot be read or the answers cannot be written.\n";

const char kStandardInputName[] = "(standard input)";

// Full buffering with a buffer of our own: few writes, and no allocation by stdio.
char s_output[1 << 16];

} // namespace

int main(int argc, char** argv)
{
    bool bOptionsEnded = false;
    int nFiles = 0;
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        if (bOptionsEnded || pszArg[0] != '-' || std::strcmp(pszArg, "-") == 0) {
            ++nFiles;
        } else if (std::strcmp(pszArg, "--") == 0) {
            bOptionsEnded = true;
        } else if (std::strcmp(pszArg, "-h") == 0 || std::strcmp(pszArg, "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        } else {
            Report("unknown option '%s'; try 'nuvrel-solve --help'", pszArg);
            return 2;
        }
    }

    std::setvbuf(stdout, s_output, _IOFBF, sizeof s_output);
    unsigned long long nInvalidLines = 0;
    bool bTrouble = false;
    auto answerFile = [&](const char* pszPath) {
        const bool bStandardInput = std::strcmp(pszPath, "-") == 0;
        const int fd = bStandardInput ? STDIN_FILENO : open(pszPath, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Report("cannot open '%s': %s", pszPath, std::strerror(errno));
            bTrouble = true;
            return;
        }
        const StreamOutcome outcome = AnswerStream(fd, bStandardInput ? kStandardInputName : pszPath);
        nInvalidLines += outcome.nInvalidLines;
        bTrouble = bTrouble || outcome.bReadFailed;
        if (!bStandardInput)
            close(fd);
    };

    if (nFiles == 0)
        answerFile("-");
    bOptionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        if (!bOptionsEnded && std::strcmp(argv[i], "--") == 0)
            bOptionsEnded = true;
        else
            answerFile(argv[i]);
    }

    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Report("cannot write the answers: %s", std::strerror(errno));
        bTrouble = true;
    }
    if (bTrouble)
        return 2;
    return nInvalidLines > 0 ? 1 : 0;
}
