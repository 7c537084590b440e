// A search for the boards and starts on which SolveFrom(n) is slowest: simulated annealing over
// (board, start), the cost of a case being its fastest of a few timed calls, as the Solve button
// makes them. Prints figures and writes its finds; never fails on a time.
//
//   slow_board_hunt [--seconds S] [--seed N] [--workers W] [--calls K] [--consistent]
//                   [--out FILE] SEED_FILE...
//
// SEED_FILE holds cases as bench/solve_from_bench reads them (81 cells, an optional blank and
// start; '#' lines skipped), so puzzle lists serve as they are. Each of W worker processes
// (default 1; the engine's board is process-wide) anneals for S seconds (default 60): a step
// changes a cell to another digit, clears one, swaps two, copies a peer's digit to make a
// repeat, or moves the start; a slower case is always kept, a faster one with a chance that
// shrinks as the run cools. Every few hundred steps a worker restarts from a seed case or from
// one of its slowest finds. --consistent keeps every board free of repeats and the start at 0,
// the window's usual Solve. The 50 slowest distinct finds, timed again, go to FILE (default
// hunt_finds.txt), one "cells start ms" line each, slowest first, which solve_from_bench reads.
// Pin it to the cores it may use, e.g. `taskset -c 5-9 slow_board_hunt --workers 5 ...`.

#include "bench/case_file.h"
#include "engine/board.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Case
{
    std::string cells; // 81 characters, '.' for an empty cell
    int start = 0;
};

struct Options
{
    double seconds = 60;
    unsigned seed = 1;
    int workers = 1;
    int calls = 3;
    bool consistent = false;
    std::string out = "hunt_finds.txt";
};

// Steps between restarts, finds each worker keeps and reports, and finds timed again at the
// end, each by its fastest of kFinalCalls, before they are written.
constexpr int kStepsPerRun = 400;
constexpr size_t kFindsKept = 200;
constexpr size_t kFindsTimedAgain = 50;
constexpr int kFinalCalls = 5;

std::vector<Case> ReadCases(const char* path)
{
    std::vector<Case> cases;
    for (const CaseLine& line : ReadCaseLines(path)) {
        Case c{line.cells, line.start};
        for (char& ch : c.cells)
            if (ch < '1' || ch > '9')
                ch = '.';
        cases.push_back(c);
    }
    return cases;
}

double TimeOnce(const Case& c)
{
    for (int n = 0; n < 81; ++n)
        g_nBoard[n / 9][n % 9] = c.cells[n] == '.' ? 0 : c.cells[n] - '0';
    g_bSolved = false;
    const Clock::time_point t0 = Clock::now();
    SolveFrom(c.start);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The fastest of `calls` calls, so that an interrupt does not make a slow case; a case far
// below the current one needs no second call to lose.
double Cost(const Case& c, int calls, double stopBelow)
{
    double best = TimeOnce(c);
    for (int k = 1; k < calls && best >= stopBelow; ++k)
        best = std::min(best, TimeOnce(c));
    return best;
}

bool Conflicts(const std::string& cells, int n, char digit)
{
    const int r = n / 9, c = n % 9;
    for (int k = 0; k < 81; ++k) {
        if (k == n || cells[k] != digit)
            continue;
        const int kr = k / 9, kc = k % 9;
        if (kr == r || kc == c || (kr / 3 == r / 3 && kc / 3 == c / 3))
            return true;
    }
    return false;
}

bool IsConsistent(const std::string& cells)
{
    for (int n = 0; n < 81; ++n)
        if (cells[n] != '.' && Conflicts(cells, n, cells[n]))
            return false;
    return true;
}

int RandomPeer(int n, std::mt19937& random)
{
    const int r = n / 9, c = n % 9;
    const int k = static_cast<int>(random() % 8);
    switch (random() % 3) {
    case 0: return 9 * r + (c + 1 + k) % 9;
    case 1: return 9 * ((r + 1 + k) % 9) + c;
    default: {
        const int inBox = (3 * (r % 3) + c % 3 + 1 + k) % 9;
        return 9 * (r / 3 * 3 + inBox / 3) + c / 3 * 3 + inBox % 3;
    }
    }
}

Case Mutate(const Case& from, const Options& options, std::mt19937& random)
{
    for (;;) {
        Case c = from;
        const int n = static_cast<int>(random() % 81);
        switch (random() % (options.consistent ? 3 : 5)) {
        case 0: c.cells[n] = static_cast<char>('1' + random() % 9); break;
        case 1: c.cells[n] = '.'; break;
        case 2: std::swap(c.cells[n], c.cells[random() % 81]); break;
        case 3: c.cells[n] = c.cells[RandomPeer(n, random)]; break;
        default: {
            // Mostly a short move, so that the start walks across a slow region.
            const int step = random() % 4 ? static_cast<int>(random() % 7) - 3
                                          : static_cast<int>(random() % 82) - c.start;
            c.start = std::clamp(c.start + step, 0, 81);
            break;
        }
        }
        if (c.cells == from.cells && c.start == from.start)
            continue;
        if (options.consistent && !IsConsistent(c.cells))
            continue;
        return c;
    }
}

using Finds = std::map<std::string, double>; // "cells start" -> ms

std::string Key(const Case& c)
{
    return c.cells + " " + std::to_string(c.start);
}

void Keep(Finds& finds, const std::string& key, double ms)
{
    double& kept = finds[key];
    kept = std::max(kept, ms);
}

std::vector<std::pair<std::string, double>> Slowest(const Finds& finds, size_t count)
{
    std::vector<std::pair<std::string, double>> sorted(finds.begin(), finds.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    if (sorted.size() > count)
        sorted.resize(count);
    return sorted;
}

Case FromKey(const std::string& key)
{
    Case c;
    c.cells = key.substr(0, 81);
    c.start = std::atoi(key.c_str() + 82);
    return c;
}

// One worker: restarts from a seed or a find, then anneals on the logarithm of the cost, so
// that the same factor of slowdown counts the same at 0.1 ms as at 10 ms.
Finds Anneal(const std::vector<Case>& seeds, const Options& options, unsigned seed)
{
    std::mt19937 random(seed);
    Finds finds;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(options.seconds));
    long steps = 0;
    while (Clock::now() < end) {
        Case current;
        if (finds.empty() || random() % 2 == 0) {
            current = seeds[random() % seeds.size()];
        } else {
            const auto slowest = Slowest(finds, 20);
            current = FromKey(slowest[random() % slowest.size()].first);
        }
        if (options.consistent) {
            current.start = 0;
            if (!IsConsistent(current.cells))
                continue;
        }
        double cost = Cost(current, options.calls, 0);
        Keep(finds, Key(current), cost);
        for (int step = 0; step < kStepsPerRun && Clock::now() < end; ++step, ++steps) {
            // Temperature from 0.3 to 0.01 over the run, in units of the log of the cost.
            const double temperature = 0.3 * std::pow(0.01 / 0.3, step / double(kStepsPerRun));
            const Case next = Mutate(current, options, random);
            const double nextCost = Cost(next, options.calls, cost * 0.5);
            Keep(finds, Key(next), nextCost);
            const double gain = std::log(nextCost / cost);
            const double chance = std::uniform_real_distribution<double>(0, 1)(random);
            if (gain >= 0 || chance < std::exp(gain / temperature)) {
                current = next;
                cost = nextCost;
            }
        }
        if (finds.size() > 4 * kFindsKept) {
            Finds kept;
            for (const auto& find : Slowest(finds, kFindsKept))
                kept.insert(find);
            finds.swap(kept);
        }
    }
    std::fprintf(stderr, "worker %u: %ld steps\n", seed, steps);
    return finds;
}

bool ParseOptions(int argc, char** argv, Options& options, int& first)
{
    for (first = 1; first < argc && argv[first][0] == '-'; ++first) {
        const std::string name = argv[first];
        const bool hasValue = first + 1 < argc;
        if (name == "--consistent")
            options.consistent = true;
        else if (name == "--seconds" && hasValue)
            options.seconds = std::atof(argv[++first]);
        else if (name == "--seed" && hasValue)
            options.seed = static_cast<unsigned>(std::strtoul(argv[++first], nullptr, 10));
        else if (name == "--workers" && hasValue)
            options.workers = std::max(1, std::atoi(argv[++first]));
        else if (name == "--calls" && hasValue)
            options.calls = std::max(1, std::atoi(argv[++first]));
        else if (name == "--out" && hasValue)
            options.out = argv[++first];
        else
            return false;
    }
    return first < argc;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    int first = 0;
    if (!ParseOptions(argc, argv, options, first)) {
        std::fprintf(stderr, "usage: slow_board_hunt [--seconds S] [--seed N] [--workers W] "
                             "[--calls K] [--consistent] [--out FILE] SEED_FILE...\n");
        return 2;
    }
    std::vector<Case> seeds;
    for (int i = first; i < argc; ++i) {
        const std::vector<Case> cases = ReadCases(argv[i]);
        if (cases.empty())
            std::fprintf(stderr, "%s: no cases\n", argv[i]);
        seeds.insert(seeds.end(), cases.begin(), cases.end());
    }
    if (seeds.empty())
        return 2;

    // Each worker reports its finds through a pipe as "cells start ms" lines.
    std::vector<FILE*> reports;
    std::vector<pid_t> children;
    for (int w = 0; w < options.workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            for (const auto& find : Slowest(Anneal(seeds, options, options.seed + w), kFindsKept))
                std::fprintf(out, "%s %.3f\n", find.first.c_str(), find.second);
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        reports.push_back(fdopen(fds[0], "r"));
        children.push_back(child);
    }
    Finds finds;
    for (FILE* report : reports) {
        char cells[128];
        int start;
        double ms;
        while (std::fscanf(report, "%127s %d %lf", cells, &start, &ms) == 3)
            Keep(finds, Key(Case{cells, start}), ms);
        std::fclose(report);
    }
    for (pid_t child : children)
        waitpid(child, nullptr, 0);

    // A find's time during the hunt is the slowest of its fastest-of-K measurements; the
    // written figures are measured again, alone.
    Finds timed;
    for (const auto& find : Slowest(finds, kFindsTimedAgain))
        timed[find.first] = Cost(FromKey(find.first), std::max(options.calls, kFinalCalls), 0);
    const auto slowest = Slowest(timed, kFindsTimedAgain);
    std::FILE* out = std::fopen(options.out.c_str(), "w");
    if (!out) {
        std::perror(options.out.c_str());
        return 2;
    }
    for (const auto& find : slowest)
        std::fprintf(out, "%s %.3f\n", find.first.c_str(), find.second);
    std::fclose(out);
    std::printf("%d workers, %.0f s each; the slowest of %zu finds, timed again:\n",
                options.workers, options.seconds, finds.size());
    for (size_t k = 0; k < slowest.size() && k < 10; ++k)
        std::printf("%s %8.3f ms\n", slowest[k].first.c_str(), slowest[k].second);
    return 0;
}
