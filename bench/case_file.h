#pragma once

// The benchmarks' files of cases: lines of 81 cells (a digit, or anything else for an empty
// cell) and the start index after them; shorter lines and lines beginning with '#' are skipped.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

struct CaseLine
{
    std::string cells; // the line's first 81 characters, as written
    int start = 0;     // clamped to 0-81
};

inline std::vector<CaseLine> ReadCaseLines(const char* path)
{
    std::vector<CaseLine> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 81 || line[0] == '#')
            continue;
        lines.push_back({line.substr(0, 81), std::clamp(std::atoi(line.c_str() + 81), 0, 81)});
    }
    return lines;
}
