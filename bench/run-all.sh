#!/usr/bin/env bash
# Everything docs/benchmarks.md reports, in one run: the machine, the engine's per-board
# figures (nuvrel_bench) on every puzzle file and on 17-clue puzzles with givens taken off,
# instructions per board (callgrind, when valgrind is installed), how nuvrel-solve scales with -j
# (scaling.sh), and the whole-process comparison with qqwing (compare.sh).
set -euo pipefail

if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then
  echo "Usage: bench/run-all.sh [--sample N] [PUZZLE_DIR [BUILD_DIR]]"
  echo "The arguments mean what they mean to bench/compare.sh; --sample applies to it alone."
  exit 0
fi

source "$(dirname "$0")/common.sh"
sample=()
if [ "${1:-}" = --sample ]; then
  sample=(--sample "${2:?--sample needs a number}")
  shift 2
fi
puzzles=${1:-$root/../shared/puzzles}
build=${2:-$root/build/bench}
check_puzzles "$puzzles"

build_release "$build" nuvrel-solve nuvrel_bench

echo "## Machine"
echo
echo "- CPU: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
echo "- OS: $(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r)"
echo "- Compiler: $(g++ --version | head -n 1)"
echo "- Peer: $(qqwing --version 2>&1 | head -n 1)"
echo
echo "## The engine, board by board (nuvrel_bench)"
echo
"$build/bench/nuvrel_bench" "$puzzles"/*.txt "$root/bench/adversarial.txt"
echo
# A 17-clue puzzle less any given has several completions, which only the descent handles.
if [ -f "$puzzles/sudoku17.txt" ]; then
  echo "## Boards with several solutions: sudoku17.txt with givens taken off (nuvrel_bench)"
  for removed in 1 2 4 8; do
    echo
    "$build/bench/nuvrel_bench" --exact-only --remove "$removed" "$puzzles/sudoku17.txt"
  done
  echo
fi
if command -v valgrind >/dev/null; then
  # Valgrind offers the program no AVX-512, so these count the AVX2 path where the processor
  # has AVX2, else the portable one.
  echo "## Instructions per board: callgrind on nuvrel-solve -j 1, the first 2,000 boards of each file"
  echo
  echo "| file | boards | instructions per board |"
  echo "| --- | ---: | ---: |"
  sample=$(mktemp)
  for file in "$puzzles"/*.txt; do
    head -n 2000 "$file" >"$sample"
    boards=$(wc -l <"$sample")
    ir=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/cli/nuvrel-solve" -j 1 "$sample" \
           2>&1 >/dev/null | sed -n 's/.*Collected : //p')
    echo "| $(basename "$file") | $boards | $((ir / boards)) |"
  done
  rm -f "$sample"
  echo
fi
echo "## Threads: nuvrel-solve -j N (scaling.sh)"
echo
"$root/bench/scaling.sh" "$puzzles" "$build"
echo
echo "## Whole process: nuvrel-solve and qqwing --solve (compare.sh)"
echo
"$root/bench/compare.sh" "${sample[@]}" "$puzzles" "$build"
