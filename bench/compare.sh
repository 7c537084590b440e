#!/usr/bin/env bash
# Whole-process comparison of nuvrel-solve with qqwing --solve: for each puzzle file, both
# solve the same puzzles in the same run, and a Markdown table gives their times, rates,
# the rate ratio, their peak resident memory and whether their answers agree.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: bench/compare.sh [--sample N] [PUZZLE_DIR [BUILD_DIR]]

PUZZLE_DIR  folder of puzzle files (*.txt, one puzzle per line); default ../shared/puzzles
            relative to the repository root
BUILD_DIR   CMake build folder holding cli/nuvrel-solve; default build/bench, configured
            as a Release build without the window program when it does not exist yet
--sample N  time only the first N puzzles of each file

Needs the Debian packages qqwing and time; installs them when missing.
USAGE
}

root=$(cd "$(dirname "$0")/.." && pwd)
sample=
positional=()
while [ $# -gt 0 ]; do
  case $1 in
    --sample) sample=${2:?--sample needs a number}; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "compare.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) positional+=("$1"); shift ;;
  esac
done
puzzles=${positional[0]:-$root/../shared/puzzles}
build=${positional[1]:-$root/build/bench}
if ! compgen -G "$puzzles/*.txt" >/dev/null; then
  echo "$(basename "$0"): no puzzle files (*.txt) in $puzzles" >&2
  exit 2
fi

missing=()
command -v qqwing >/dev/null || missing+=(qqwing)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNUVREL_GUI=OFF >/dev/null
fi
cmake --build "$build" --target nuvrel-solve -j 6 >/dev/null
solver=$build/cli/nuvrel-solve

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of the command line given after the output file, with standard input from $input.
# Prints "wall cpu": the shell's own clock and the child's user plus system time (millisecond
# resolution).
run_once() {
  local out=$1; shift
  local TIMEFORMAT='%3R %3U %3S'
  local times
  times=$( { time "$@" <"$input" >"$out" 2>/dev/null; } 2>&1 )
  read -r wall user sys <<<"$times"
  echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')"
}

# Prints "wall cpu peak_rss_kib runs". The peak comes from one run under GNU time, whose answers
# go to the output file; then the command runs again until its runs add up to two seconds (at
# least once, at most eleven times), and the run with the median wall time gives both times,
# so that a run of a few milliseconds is not judged by one sample of a noisy clock.
measure() {
  local out=$1; shift
  /usr/bin/time -f %M -o "$work/rss" "$@" <"$input" >"$out" 2>/dev/null
  local runs=() total=0 wall cpu
  while :; do
    read -r wall cpu < <(run_once /dev/null "$@")
    runs+=("$wall $cpu")
    total=$(awk -v t="$total" -v w="$wall" 'BEGIN { print t + w }')
    if [ ${#runs[@]} -ge 11 ] || awk -v t="$total" 'BEGIN { exit !(t >= 2) }'; then break; fi
  done
  local median
  median=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n "$(( (${#runs[@]} + 1) / 2 ))p")
  echo "$median $(cat "$work/rss") ${#runs[@]}"
}

# quotient A B FORMAT: A / B, or "-" when B is zero (a run shorter than the clock's step).
quotient() { awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { if (b > 0) printf f, a / b; else printf "-" }'; }

echo "| file | puzzles | nuvrel runs | nuvrel wall s | nuvrel CPU s | nuvrel puzzles/s | qqwing runs | qqwing wall s | qqwing CPU s | qqwing puzzles/s | ratio | nuvrel peak RSS MiB | qqwing peak RSS MiB | answers differ |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for file in "$puzzles"/*.txt; do
  input=$work/input
  if [ -n "$sample" ]; then head -n "$sample" "$file" >"$input"; else cp "$file" "$input"; fi
  count=$(wc -l <"$input")

  read -r n_wall n_cpu n_rss n_runs < <(measure "$work/nuvrel.out" "$solver")
  read -r q_wall q_cpu q_rss q_runs < <(measure "$work/qqwing.out" qqwing --solve --one-line)

  # Both must have answered every puzzle; puzzles with several solutions may differ.
  for out in nuvrel qqwing; do
    lines=$(wc -l <"$work/$out.out")
    if [ "$lines" -ne "$count" ]; then
      echo "compare.sh: $out gave $lines answers for $count puzzles of $(basename "$file")" >&2
      exit 1
    fi
  done
  differ=$(paste -d' ' "$work/nuvrel.out" "$work/qqwing.out" | awk '$1 != $2' | wc -l)

  echo "| $(basename "$file") | $count | $n_runs | $n_wall | $n_cpu | $(quotient "$count" "$n_wall" %.0f)" \
       "| $q_runs | $q_wall | $q_cpu | $(quotient "$count" "$q_wall" %.0f) | $(quotient "$q_wall" "$n_wall" %.1f)" \
       "| $(quotient "$n_rss" 1024 %.1f) | $(quotient "$q_rss" 1024 %.1f) | $differ |"
done
