#!/usr/bin/env bash
# Whole-process comparison of nuvrel-solve with qqwing --solve: for each puzzle file,
# nuvrel-solve on one thread and on one per core, and qqwing, solve the same puzzles in turns,
# and a Markdown table gives their times, the ratios of qqwing's wall time to nuvrel's, their
# peak resident memory and whether their answers agree.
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

source "$(dirname "$0")/common.sh"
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
check_puzzles "$puzzles"

missing=()
command -v qqwing >/dev/null || missing+=(qqwing)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_release "$build" nuvrel-solve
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
  local w u s
  read -r w u s <<<"$times"
  echo "$w $(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.3f", u + s }')"
}

# The programs of one file, measured side by side: each runs once under GNU time for its peak
# and its answers, then they take turns, one run each per round, so that a slower or faster
# spell of the shared machine falls on all of them alike. A program stops once its runs add up
# to two seconds (at least one run, at most eleven). Sets wall[i], cpu[i], rss[i] and runs[i],
# where the run with the median wall time gives both times.
declare -a wall cpu rss runs
measure_all() {
  local count=${#commands[@]} i w c
  local -a totals samples
  for ((i = 0; i < count; ++i)); do
    /usr/bin/time -f %M -o "$work/rss" ${commands[i]} <"$input" >"$work/out$i" 2>/dev/null
    rss[i]=$(cat "$work/rss")
    totals[i]=0
    samples[i]=
    runs[i]=0
  done
  while :; do
    local busy=0
    for ((i = 0; i < count; ++i)); do
      if [ "${runs[i]}" -ge 1 ] && { [ "${runs[i]}" -ge 11 ] ||
           awk -v t="${totals[i]}" 'BEGIN { exit !(t >= 2) }'; }; then
        continue
      fi
      busy=1
        read -r w c < <(run_once /dev/null ${commands[i]})
      samples[i]+="$w $c"$'\n'
      runs[i]=$((runs[i] + 1))
      totals[i]=$(awk -v t="${totals[i]}" -v w="$w" 'BEGIN { print t + w }')
    done
    [ "$busy" -eq 1 ] || break
  done
  for ((i = 0; i < count; ++i)); do
    read -r wall[i] cpu[i] < <(printf '%s' "${samples[i]}" | sort -n |
                                sed -n "$(( (runs[i] + 1) / 2 ))p")
  done
}

# quotient A B FORMAT: A / B, or "-" when B is zero (a run shorter than the clock's step).
quotient() { awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { if (b > 0) printf f, a / b; else printf "-" }'; }

cores=$(nproc)
commands=("$solver -j 1" "$solver" "qqwing --solve --one-line")
echo "| file | puzzles | nuvrel -j 1 runs | nuvrel -j 1 wall s | nuvrel -j 1 CPU s | nuvrel -j $cores wall s | nuvrel -j $cores CPU s | qqwing runs | qqwing wall s | qqwing CPU s | ratio -j 1 | ratio -j $cores | nuvrel peak RSS MiB -j 1 / -j $cores | qqwing peak RSS MiB | answers differ |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for file in "$puzzles"/*.txt; do
  input=$work/input
  if [ -n "$sample" ]; then head -n "$sample" "$file" >"$input"; else cp "$file" "$input"; fi
  count=$(wc -l <"$input")

  measure_all

  # All must have answered every puzzle, and the two nuvrel runs alike; puzzles with several
  # solutions may differ from qqwing's.
  for i in 0 1 2; do
    lines=$(wc -l <"$work/out$i")
    if [ "$lines" -ne "$count" ]; then
      echo "compare.sh: '${commands[i]}' gave $lines answers for $count puzzles of $(basename "$file")" >&2
      exit 1
    fi
  done
  if ! cmp -s "$work/out0" "$work/out1"; then
    echo "compare.sh: nuvrel-solve answered $(basename "$file") differently with -j 1 and -j $cores" >&2
    exit 1
  fi
  differ=$(paste -d' ' "$work/out0" "$work/out2" | awk '$1 != $2' | wc -l)

  echo "| $(basename "$file") | $count | ${runs[0]} | ${wall[0]} | ${cpu[0]} | ${wall[1]} | ${cpu[1]}" \
       "| ${runs[2]} | ${wall[2]} | ${cpu[2]} | $(quotient "${wall[2]}" "${wall[0]}" %.1f) | $(quotient "${wall[2]}" "${wall[1]}" %.1f)" \
       "| $(quotient "${rss[0]}" 1024 %.1f) / $(quotient "${rss[1]}" 1024 %.1f) | $(quotient "${rss[2]}" 1024 %.1f) | $differ |"
done
