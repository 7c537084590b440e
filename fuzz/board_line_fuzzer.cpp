// The batch solver's line reader on any bytes: the lines it finds are those of a plain reading
// of the line ends, and every line, fed whole and fed in random pieces, gets one verdict, the
// same both ways and the same as a plain reading of the whole line here.

#include "cli/board_line.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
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

// The lines of a text, a byte at a time: '\n' ends one, so does '\r' with the '\n' after it if
// there is one; the last line needs no line end.
std::vector<std::string> PlainLines(const char* text, size_t size)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The lines as a block's reader finds them.
std::vector<std::string> FoundLines(const char* text, size_t size)
{
    std::vector<std::string> lines;
    const char* p = text;
    const char* const end = text + size;
    while (p < end) {
        const char* const lineEnd = FindLineEnd(p, end);
        if (lineEnd == nullptr) {
            lines.emplace_back(p, end);
            break;
        }
        lines.emplace_back(p, lineEnd);
        p = lineEnd + LineEndLength(lineEnd, end);
    }
    return lines;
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
    const std::vector<std::string> lines = PlainLines(text, size);
    if (FoundLines(text, size) != lines)
        Fail(std::string(text, size), "lines differ");
    // Where a block may end: just after the last line end of any first part of the text.
    const size_t part = size == 0 ? 0 : random % (size + 1);
    size_t afterLast = part;
    while (afterLast > 0 && text[afterLast - 1] != '\n' && text[afterLast - 1] != '\r')
        --afterLast;
    const char* const found = AfterLastLineEnd(text, text + part);
    if ((found == nullptr ? 0 : size_t(found - text)) != afterLast || (found == nullptr) != (afterLast == 0))
        Fail(std::string(text, part), "last line end differs");

    BoardLine whole, pieces;
    for (const std::string& line : lines) {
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
    }
    return 0;
}
