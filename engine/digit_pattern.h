#pragma once

// One digit's places across all units, searched: the last step of the cell grid's propagation,
// which sees what no single unit shows on boards with holes or repeated digits.

#include <cstdint>

// Whether one digit, with places `rows` (bit c of rows[r] for the cell in row r, column c), can
// take a place in every unit of `need` and at most one in any unit of `open` (units numbered
// as everywhere: rows, then columns, then boxes). A plain search on the unit with fewest places;
// it answers yes when `budget` runs out, as it never needs to be more than a quick refutation.
bool PatternExists(const unsigned rows[9], uint32_t need, uint32_t open, int& budget);
