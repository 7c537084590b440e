#pragma once

// Which candidates of one unit's cells some assignment of distinct digits uses: the unit as a
// bipartite graph of its undecided cells and their digits, a maximum matching on it, and the
// alternating paths and cycles around that matching. On a full unit this finds the hidden
// singles and more; on a slack one (holes or repeated digits leave fewer open cells than missing
// digits) it sees a few cells run short of digits while the unit as a whole still has plenty.

// `edges[k]`: the candidates of the unit's k-th cell, 0 for a cell that is not open. Every open
// cell takes a digit, no digit two cells, and each digit of `needed` a cell. Narrows every
// edges[k] to the digits that some such assignment gives the cell; false when there is none.
bool KeepMatchableDigits(unsigned edges[9], unsigned needed);
