// The pieces of an edit control's text that a screen reader asks for: the character, word,
// sentence, line or paragraph at an offset, or the one before or after it. Every answer takes
// at most one pass over the text, so a question about any offset of a short text returns at
// once, whatever the boundary.

#include "platform/qt/accessibility_internal.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace {

// The offsets where pieces start, from 0, then the text's length. A single-line control's
// line and paragraph are the whole text.
std::vector<int> PieceStarts(const QString& text, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    std::vector<int> starts{0};
    QTextBoundaryFinder::BoundaryType finderType;
    switch (boundary) {
    case QAccessible::CharBoundary:
        finderType = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        finderType = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        finderType = QTextBoundaryFinder::Sentence;
        break;
    default:
        if (length > 0)
            starts.push_back(length);
        return starts;
    }
    QTextBoundaryFinder finder(finderType, text);
    // The positions only ever grow and stay below `length`: at most `length` steps.
    for (int last = 0;;) {
        const int position = int(finder.toNextBoundary());
        if (position <= last || position >= length)
            break;
        last = position;
        // A word starts where one begins; the gap after it belongs to it.
        if (boundary == QAccessible::WordBoundary && !(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            continue;
        starts.push_back(position);
    }
    if (length > 0)
        starts.push_back(length);
    return starts;
}

} // namespace

TextSpan TextSpanOf(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length)
        return TextSpan{-1, -1};
    const std::vector<int> starts = PieceStarts(text, boundary);
    // starts: 0 = s0 < s1 < ... < sn = length (just {0} for an empty text); piece i is
    // [s(i), s(i+1)). At the end of the text a character is the empty one there; every other
    // boundary takes the last piece.
    const int pieces = int(starts.size()) - 1;
    int at = -1;
    for (int i = 0; i < pieces; ++i)
        if (offset >= starts[i] && offset < starts[i + 1])
            at = i;
    if (at < 0) {
        if (boundary == QAccessible::CharBoundary || pieces == 0) {
            if (side == TextSide::Before && pieces > 0)
                return TextSpan{starts[pieces - 1], length};
            return TextSpan{length, length};
        }
        at = pieces - 1;
    }
    switch (side) {
    case TextSide::At:
        return TextSpan{starts[at], starts[at + 1]};
    case TextSide::Before:
        return at > 0 ? TextSpan{starts[at - 1], starts[at]} : TextSpan{0, 0};
    case TextSide::After:
        return at + 1 < pieces ? TextSpan{starts[at + 1], starts[at + 2]} : TextSpan{length, length};
    }
    return TextSpan{-1, -1};
}
