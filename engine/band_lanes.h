#pragma once

// The band grid's propagation with the nine digits of a band side by side in vector lanes: lane
// d of band b's vector holds the places of digit d + 1 in that band (27 bits, as in BandGrid), so
// each step below runs for all nine digits of a band in one instruction per operation. It applies
// the rules of BandGrid::Propagate (the band filter, row singles, naked singles) until none finds
// anything; those rules only ever remove places, so the state they settle in does not depend on
// their order, and this reaches exactly the state the portable code reaches. A digit's only place
// in a column is taken here as soon as it shows, where the portable code takes it a round later,
// once the filter has left it alone in its box.
//
// Each vector file (band_lanes_*.cpp, compiled for its own instruction set) instantiates
// PropagateOnLanes with its lane type, which offers nine or more lanes of 32 bits:
//   V(x)                 every lane x          V::LoadBand, StoreBands  lanes <-> places[3 * d + b]
//   & | ^, AndNot(a, b)  a & ~b                Shl(v, k), Shr(v, k)     per lane
//   KeepWhereNonZero(a, v)                     v in the lanes where a is not zero, else 0
//   ZeroLanes(v)         bit i set when lane i is zero
//   Fold(once, twice)    the union of all lanes into every lane of `once`, and into `twice` the
//                        bits that two or more lanes have
//   Any(v)               some lane not zero    Lane0(v)                 the first lane
// Lanes past the ninth, where a type has them, hold 0 throughout, which no rule below changes.

#include <cstdint>

// The propagation of each instruction set, for BandGrid (band_grid.cpp chooses one at start):
// false on a contradiction, else places, checked (set to places) and open are the settled state.
using LanePropagation = bool (*)(uint32_t places[27], uint32_t checked[27], uint32_t open[3]);
bool PropagateAvx2(uint32_t places[27], uint32_t checked[27], uint32_t open[3]);
bool PropagateAvx512(uint32_t places[27], uint32_t checked[27], uint32_t open[3]);

namespace band_lanes {

// Every step is forced inline, so that the lanes stay in registers across the whole propagation.
#define NUVREL_LANES_STEP inline __attribute__((always_inline))

// Inside a band, bit 9 * r + c is row r, column c (as in band_grid.cpp).
constexpr uint32_t kNineBits = 0x1FF;
constexpr uint32_t kRow[3] = {0x1FF, 0x1FF << 9, 0x1FFu << 18};
constexpr uint32_t kBox[3] = {0x7 * 0x40201u, 0x38 * 0x40201u, 0x1C0 * 0x40201u};
// The first cell of each minirow, bit 9 * r + 3 * s.
constexpr uint32_t kMinirowStart = 0x49 * 0x40201u;
// Minirow starts of box columns 0 and 1, 1 and 2, 0, and 2.
constexpr uint32_t kBoxes01 = 0x9 * 0x40201u;
constexpr uint32_t kBoxes12 = 0x48 * 0x40201u;
constexpr uint32_t kBox0 = 0x1 * 0x40201u;
constexpr uint32_t kBox2 = 0x40 * 0x40201u;
// Columns (9 bits) whose neighbours one or two places on inside their box group come from the
// shift right (the others wrap round from the left).
constexpr uint32_t kGroupStay1 = 0b011011011;
constexpr uint32_t kGroupWrap1 = 0b100100100;
constexpr uint32_t kGroupStay2 = 0b001001001;
constexpr uint32_t kGroupWrap2 = 0b110110110;

// Minirow starts (bits 9 * r + 3 * s) moved so that each sees row r + 1 or r + 2 (mod 3).
template <class V>
NUVREL_LANES_STEP V NextRow(V p)
{
    return Shr(p, 9) | (Shl(p, 18) & V(kMinirowStart));
}
template <class V>
NUVREL_LANES_STEP V RowAfterNext(V p)
{
    return Shr(p, 18) | (Shl(p, 9) & V(kMinirowStart));
}
// The same for box column s + 1 or s + 2 (mod 3) within the row.
template <class V>
NUVREL_LANES_STEP V NextBox(V p)
{
    return (Shr(p, 3) & V(kBoxes01)) | (Shl(p, 6) & V(kBox2));
}
template <class V>
NUVREL_LANES_STEP V BoxAfterNext(V p)
{
    return (Shr(p, 6) & V(kBox0)) | (Shl(p, 3) & V(kBoxes12));
}

// The cells of minirows that lie on some row-to-box permutation of the band's minirows with a
// place (the table permittedCells of band_grid.cpp). Minirow (r, s) is on one when the other two
// rows can take the other two boxes, in either of the two ways.
template <class V>
NUVREL_LANES_STEP V Permitted(V places)
{
    const V any = (places | Shr(places, 1) | Shr(places, 2)) & V(kMinirowStart);
    const V r1 = NextRow(any), r2 = RowAfterNext(any);
    const V on = any & ((NextBox(r1) & BoxAfterNext(r2)) | (BoxAfterNext(r1) & NextBox(r2)));
    return on | Shl(on, 1) | Shl(on, 2);
}

// The nine columns of a band's places.
template <class V>
NUVREL_LANES_STEP V Columns(V places)
{
    return (places | Shr(places, 9) | Shr(places, 18)) & V(kNineBits);
}

// Columns over the three rows of the band.
template <class V>
NUVREL_LANES_STEP V Spread(V columns)
{
    return columns | Shl(columns, 9) | Shl(columns, 18);
}

// Columns (9 bits) with another of the columns in their box group: each column sees the one and
// the two places on in its group.
template <class V>
NUVREL_LANES_STEP V Neighbours(V c)
{
    return (Shr(c, 1) & V(kGroupStay1)) | (Shl(c, 2) & V(kGroupWrap1)) |
           (Shr(c, 2) & V(kGroupStay2)) | (Shl(c, 1) & V(kGroupWrap2));
}

// Places that are the only one of their row: the one minirow of its row with a place, holding
// one place.
template <class V>
NUVREL_LANES_STEP V RowSingles(V places)
{
    // At each minirow's first cell, its three cells side by side.
    const V a = places, b = Shr(places, 1), c = Shr(places, 2);
    const V any = (a | b | c) & V(kMinirowStart);
    // Exactly one of three: an odd count that is not all three.
    const V one = AndNot((a ^ b ^ c) & V(kMinirowStart), a & b & c);
    // ... and the row's other two minirows empty.
    const V alone = AndNot(one, NextBox(any) | BoxAfterNext(any));
    return places & (alone | Shl(alone, 1) | Shl(alone, 2));
}

// Places that are the only one of their column in the whole grid: in a column only this band
// offers, the one row of the band with a place there.
template <class V>
NUVREL_LANES_STEP V ColumnSingles(V places, V only)
{
    const V a = places, b = Shr(places, 9), c = Shr(places, 18);
    // Bits past the ninth are beyond every column of `only`.
    const V one = only & AndNot(a ^ b ^ c, a & b & c);
    return places & Spread(one);
}

// Whole rows and boxes holding any of the cells.
template <class V>
NUVREL_LANES_STEP V RowsAndBoxesOf(V cells)
{
    V units(0);
    for (int k = 0; k < 3; ++k)
        units = units | KeepWhereNonZero(cells & V(kRow[k]), V(kRow[k])) |
                KeepWhereNonZero(cells & V(kBox[k]), V(kBox[k]));
    return units;
}

// One round of the band filter for every digit (one round of BandGrid::UpdateDigit's loop): in a
// band the minirows on a permutation, then across bands the columns a box of another band needs and
// the columns only one band offers. False when a digit lost every place of a band or a column. Sets
// `changed` when the column rules removed a place; what the permutations remove needs no second
// round, as a second pass of them removes nothing more, and the column rules and the row singles
// already see what they leave. `only` gets each band's columns that no other band offers, where
// a place alone in the band is the column's single.
template <class V>
NUVREL_LANES_STEP bool FilterBands(V m[3], V only[3], bool& changed)
{
    for (int b = 0; b < 3; ++b)
        m[b] = m[b] & Permitted(m[b]);
    const V c0 = Columns(m[0]), c1 = Columns(m[1]), c2 = Columns(m[2]);
    // A lane whose three bands together miss a column, or with a band left empty. Lanes past the
    // ninth cover no column and have no band; only the digits' lanes count.
    const unsigned bad = ~ZeroLanes((c0 | c1 | c2) ^ V(kNineBits)) | ZeroLanes(m[0]) |
                         ZeroLanes(m[1]) | ZeroLanes(m[2]);
    if (bad & 0x1FF)
        return false;
    // Columns alone in their box group: the digit is in that column there, so the other bands
    // lose it (loneInBox of band_grid.cpp).
    const V l0 = AndNot(c0, Neighbours(c0)), l1 = AndNot(c1, Neighbours(c1)),
            l2 = AndNot(c2, Neighbours(c2));
    // A column that only this band offers holds the digit here, so the other columns of its box
    // group lose it here (claimed of band_grid.cpp).
    only[0] = AndNot(c0, c1 | c2);
    only[1] = AndNot(c1, c0 | c2);
    only[2] = AndNot(c2, c0 | c1);
    const V x0 = m[0] & Spread(l1 | l2 | Neighbours(only[0]));
    const V x1 = m[1] & Spread(l0 | l2 | Neighbours(only[1]));
    const V x2 = m[2] & Spread(l0 | l1 | Neighbours(only[2]));
    changed = Any(x0 | x1 | x2);
    m[0] = AndNot(m[0], x0);
    m[1] = AndNot(m[1], x1);
    m[2] = AndNot(m[2], x2);
    return true;
}

// Row and column singles of every digit in open cells take them, which the other digits lose (the
// end of BandGrid::UpdateDigit). False when two digits need one cell. Sets `placed` when a cell
// was taken.
template <class V>
NUVREL_LANES_STEP bool TakeLineSingles(V m[3], const V only[3], uint32_t open[3], bool& placed)
{
    V singles[3] = {V(0), V(0), V(0)};
    for (int b = 0; b < 3; ++b)
        singles[b] = (RowSingles(m[b]) | ColumnSingles(m[b], only[b])) & V(open[b]);
    placed = Any(singles[0] | singles[1] | singles[2]);
    if (!placed)
        return true;
    for (int b = 0; b < 3; ++b) {
        // The cells some digit takes, and those two digits take.
        V taken = singles[b], twice(0);
        Fold(taken, twice);
        if (Any(twice))
            return false;
        m[b] = AndNot(m[b], taken) | singles[b];
        open[b] &= ~Lane0(taken);
    }
    return true;
}

// Open cells with one candidate take it (BandGrid::AssignNakedSingles): the digit leaves the
// cell's row, box and column. False when an open cell has no candidate. Two singles of one digit
// in a unit both keep it here; the filter's next round refutes what that leaves (a box or a
// minirow that two rows need, or a column two bands need). Sets `placed` when a cell was taken.
template <class V>
NUVREL_LANES_STEP bool TakeNakedSingles(V m[3], uint32_t open[3], bool& placed)
{
    V cells[3] = {V(0), V(0), V(0)};
    placed = false;
    for (int b = 0; b < 3; ++b) {
        V once = m[b], twice(0);
        Fold(once, twice);
        const uint32_t candidates = Lane0(once), several = Lane0(twice);
        if (open[b] & ~candidates)
            return false;
        const uint32_t singles = open[b] & ~several;
        cells[b] = m[b] & V(singles);
        placed |= singles != 0;
        open[b] &= ~singles;
    }
    if (!placed)
        return true;
    const V columns = Spread(Columns(cells[0] | cells[1] | cells[2]));
    for (int b = 0; b < 3; ++b)
        m[b] = AndNot(m[b], RowsAndBoxesOf(cells[b]) | columns) | cells[b];
    return true;
}

// BandGrid::Propagate on lanes: rounds of the filter, each followed by the row and column singles,
// and naked singles once those find nothing, until nothing finds anything. The portable code
// settles one digit at a time; here a single is taken as soon as it shows, which the filter's later
// rounds complete by clearing its box, row and column, so the lanes need fewer rounds in all.
template <class V>
bool PropagateOnLanes(uint32_t places[27], uint32_t checked[27], uint32_t open[3])
{
    V m[3] = {V::LoadBand(places, 0), V::LoadBand(places, 1), V::LoadBand(places, 2)};
    uint32_t o[3] = {open[0], open[1], open[2]};
    for (;;) {
        bool changed = false, placed = false;
        V only[3] = {V(0), V(0), V(0)};
        if (!FilterBands(m, only, changed) || !TakeLineSingles(m, only, o, placed))
            return false;
        if (changed || placed)
            continue;
        if (!TakeNakedSingles(m, o, placed))
            return false;
        if (!placed)
            break;
    }
    V::StoreBands(m, places, checked);
    for (int b = 0; b < 3; ++b)
        open[b] = o[b];
    return true;
}

#undef NUVREL_LANES_STEP

} // namespace band_lanes
