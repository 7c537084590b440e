#pragma once

// A puzzle with one solution, as a dotted line, and that solution (checked with another solver).
inline const char kPuzzle[] = "82.5.1.746..8.4..91.......5.7..1..9.....4.....8.9.7.1..6.....3...9.6.7......5....";
inline const char kSolution[] = "823591674657834129194276385472615893916348257385927416761489532539162748248753961";
