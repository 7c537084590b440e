#!/usr/bin/env bash
# Two builds of the engine side by side on the clock: the exact search's µs per board from two
# nuvrel_bench programs, run in turns (the order swapped every round), so that a slow or fast
# spell of a shared machine falls on both alike. Instruction counts (callgrind) do not see
# mispredicted branches or stalled loads, so a change they favour can still lose here.
set -euo pipefail

rounds=7
path=()
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=${2:?--rounds needs a number}; shift 2 ;;
    --path) path=(--path "${2:?--path needs a name}"); shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 3 ] || [ "$1" = -h ] || [ "$1" = --help ]; then
  echo "Usage: bench/ab.sh [--rounds N] [--path NAME] BENCH_A BENCH_B FILE..."
  echo "BENCH_A and BENCH_B are two nuvrel_bench programs (say, of main and of a branch). Each"
  echo "round runs both with --exact-only --passes 3 on each FILE; the table gives the median and"
  echo "the lowest of the rounds' figures and B's median over A's (below 1: B is faster)."
  echo "--path runs both on that propagation path of the band grid (portable, avx2, avx512)."
  exit 0
fi
a=$1 b=$2
shift 2

# The exact search's µs per board, and the checksum of the answers, of one run.
measure() {
  "$1" --exact-only --passes 3 "${path[@]}" "$2" |
    awk -F'|' 'NF == 12 && /^\| / && !/^\| (file|---)/ { us = $7 } /^checksum / { split($0, w, " "); sum = w[2] }
               END { print us + 0, sum }'
}

stats() {
  sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f %.2f\n", m, v[1] }'
}

echo "| file | A median µs | B median µs | B / A | A lowest µs | B lowest µs |"
echo "| --- | ---: | ---: | ---: | ---: | ---: |"
for file in "$@"; do
  ta=() tb=()
  for ((round = 0; round < rounds; ++round)); do
    if ((round % 2 == 0)); then
      read -r usa suma < <(measure "$a" "$file")
      read -r usb sumb < <(measure "$b" "$file")
    else
      read -r usb sumb < <(measure "$b" "$file")
      read -r usa suma < <(measure "$a" "$file")
    fi
    if [ "$suma" != "$sumb" ]; then
      echo "$(basename "$0"): the two programs' answers differ on $file" >&2
      exit 1
    fi
    ta+=("$usa")
    tb+=("$usb")
  done
  read -r ma la < <(printf '%s\n' "${ta[@]}" | stats)
  read -r mb lb < <(printf '%s\n' "${tb[@]}" | stats)
  awk -v f="$(basename "$file")" -v ma="$ma" -v mb="$mb" -v la="$la" -v lb="$lb" \
    'BEGIN { printf "| %s | %.2f | %.2f | %.3f | %.2f | %.2f |\n", f, ma, mb, mb / ma, la, lb }'
done
