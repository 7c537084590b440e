#!/usr/bin/env bash
# How nuvrel-solve's wall time falls with the number of jobs: one file of 400,000 puzzles
# drawn from every corpus, solved with -j 1, 2, 4, 8 and one job per core; a Markdown table of
# the median wall time, the speed-up over one job, the efficiency (speed-up per job) and the
# median processor time of all threads, which shows what the threads cost beyond one job.
set -euo pipefail

if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then
  echo "Usage: bench/scaling.sh [PUZZLE_DIR [BUILD_DIR]]"
  echo "PUZZLE_DIR (default ../shared/puzzles from the repository root): its *.txt lines, repeated"
  echo "up to 400,000 and shuffled in a fixed order, are the file solved, three times per job count."
  echo "BUILD_DIR (default build/bench): the build of nuvrel-solve, made as in bench/compare.sh."
  exit 0
fi

source "$(dirname "$0")/common.sh"
runs=3
puzzles=${1:-$root/../shared/puzzles}
build=${2:-$root/build/bench}
check_puzzles "$puzzles"

build_release "$build" nuvrel-solve
solver=$build/cli/nuvrel-solve

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Shuffled, so that every stretch of the file mixes easy and hard boards as the whole does.
puzzle_file=$work/puzzles.txt
cat "$puzzles"/*.txt |
  awk '{ line[NR] = $0 } END { for (i = 0; i < 400000; ++i) print line[i % NR + 1] }' |
  shuf --random-source=<(yes) > "$puzzle_file"

cores=$(nproc)
job_counts=()
for jobs in 1 2 4 8 "$cores"; do
  [ "$jobs" -le "$cores" ] && [[ " ${job_counts[*]} " != *" $jobs "* ]] && job_counts+=("$jobs")
done

# "wall cpu" seconds of one run (cpu: user plus system, all threads); its answers must be those
# of one job.
run_once() {
  local jobs=$1 TIMEFORMAT='%R %U %S' times
  times=$( { time "$solver" -j "$jobs" "$puzzle_file" > "$work/answers.$jobs"; } 2>&1 )
  if [ -f "$work/answers.1" ] && ! cmp -s "$work/answers.1" "$work/answers.$jobs"; then
    echo "$(basename "$0"): the answers with -j $jobs differ from those with -j 1" >&2
    exit 1
  fi
  echo "$times" | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

# The median of the column given.
median() {
  awk -v c="$1" '{ print $c }' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

load_before=$(cut -d " " -f 1 /proc/loadavg)
# Rounds over all job counts, so that a change in the machine's load spreads over all of them.
for ((round = 1; round <= runs; ++round)); do
  for jobs in "${job_counts[@]}"; do
    run_once "$jobs" >> "$work/times.$jobs"
  done
done

echo "$(wc -l < "$puzzle_file") puzzles from $(ls "$puzzles"/*.txt | wc -l) files, $cores cores," \
  "median of $runs runs; load average $load_before before them (other work shares the cores)"
echo
echo "| jobs | wall s | speed-up | efficiency | cpu s |"
echo "| ---: | ---: | ---: | ---: | ---: |"
one=$(median 1 < "$work/times.1")
for jobs in "${job_counts[@]}"; do
  wall=$(median 1 < "$work/times.$jobs")
  cpu=$(median 2 < "$work/times.$jobs")
  awk -v j="$jobs" -v w="$wall" -v one="$one" -v cpu="$cpu" \
    'BEGIN { printf "| %d | %.3f | %.2f | %.0f %% | %.2f |\n", j, w, one / w, 100 * one / w / j, cpu }'
done
