// The batch solver's line reader on any bytes: every line, fed whole and fed in random pieces,
// gets one verdict, the same both ways and the same as a plain reading of the whole line here.

#include "cli/board_line.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r';
}

bool IsCell(char ch)
{
    return ch == '.' || (ch >= '0' && ch <= '9');
}

// The verdict of a whole line, read by the format's rules: blanks around the board, a comment
// or nothing at all; else the run of cells from the start and what ends it: the line's end (the
// number of cells decides), a character that is neither cell nor blank, or blanks, after which
// the next character decides: the 82nd cell when the run is too long, that character after a
// whole board, the blank when a cell follows a short run, else that character.
BoardLine::Verdict ReadPlainly(const std::string& line, unsigned char values[81])
{
    size_t first = 0, last = line.size();
    while (first < last && IsBlank(line[first]))
        ++first;
    while (last > first && IsBlank(line[last - 1]))
        --last;
    if (first == last || line[first] == '#')
        return {BoardLine::kSkipped, BoardLine::kNoProblem, 0, 0, 0};
    size_t end = first;
    while (end < last && IsCell(line[end]))
        ++end;
    const unsigned long long cells = end - first;
    if (end < last && !IsBlank(line[end]))
        return {BoardLine::kInvalid, BoardLine::kBadCharacter, end + 1, line[end], cells};
    if (end < last) {
        size_t next = end;
        while (IsBlank(line[next]))
            ++next;
        if (cells > 81)
            return {BoardLine::kInvalid, BoardLine::kTooLong, first + 82, 0, cells};
        if (cells == 81)
            return {BoardLine::kInvalid, BoardLine::kTextAfterBoard, next + 1, line[next], cells};
        if (IsCell(line[next]))
            return {BoardLine::kInvalid, BoardLine::kBadCharacter, end + 1, line[end], cells};
        return {BoardLine::kInvalid, BoardLine::kBadCharacter, next + 1, line[next], cells};
    }
    if (cells < 81)
        return {BoardLine::kInvalid, BoardLine::kTooShort, last + 1, 0, cells};
    if (cells > 81)
        return {BoardLine::kInvalid, BoardLine::kTooLong, first + 82, 0, cells};
    for (size_t i = 0; i < 81; ++i)
        values[i] = static_cast<unsigned char>(line[first + i] == '.' ? 0 : line[first + i] - '0');
    return {BoardLine::kBoard, BoardLine::kNoProblem, 0, 0, 81};
}

[[noreturn]] void Fail(const std::string& line, const char* what)
{
    std::fprintf(stderr, "%s on a line of %zu bytes\n", what, line.size());
    std::abort();
}

void Expect(const BoardLine::Verdict& got, const BoardLine::Verdict& want,
            const unsigned char* values, const unsigned char* wantValues, const std::string& line,
            const char* how)
{
    char what[64];
    std::snprintf(what, sizeof what, "verdict differs, line fed %s", how);
    if (got.kind != want.kind || got.problem != want.problem)
        Fail(line, what);
    if (want.kind == BoardLine::kSkipped)
        return;
    if (got.cellCount != want.cellCount ||
        (want.kind == BoardLine::kInvalid && got.column != want.column) ||
        ((want.problem == BoardLine::kBadCharacter || want.problem == BoardLine::kTextAfterBoard) &&
         got.badCharacter != want.badCharacter))
        Fail(line, what);
    if (want.kind == BoardLine::kBoard && std::memcmp(values, wantValues, 81) != 0)
        Fail(line, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    // The piece lengths come from the input too, so that a failure replays.
    uint32_t random = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        random = (random ^ data[i]) * 16777619u;
    BoardLine whole, pieces;
    size_t begin = 0;
    while (begin <= size) {
        const void* newline = std::memchr(text + begin, '\n', size - begin);
        const size_t end = newline ? static_cast<const char*>(newline) - text : size;
        const std::string line(text + begin, end - begin);

        whole.Feed(line.data(), line.size());
        for (size_t at = 0; at < line.size();) {
            random = random * 1103515245u + 12345u;
            // Mostly short pieces, now and then the rest of the line.
            size_t length = (random >> 16) % 8 == 0 ? line.size() - at : (random >> 16) % 90 + 1;
            if (length > line.size() - at)
                length = line.size() - at;
            pieces.Feed(line.data() + at, length);
            at += length;
        }
        unsigned char wantValues[81] = {};
        const BoardLine::Verdict want = ReadPlainly(line, wantValues);
        const BoardLine::Verdict gotWhole = whole.Finish();
        Expect(gotWhole, want, whole.Values(), wantValues, line, "whole");
        const BoardLine::Verdict gotPieces = pieces.Finish();
        Expect(gotPieces, want, pieces.Values(), wantValues, line, "in pieces");
        begin = end + 1;
    }
    return 0;
}
