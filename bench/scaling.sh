#!/usr/bin/env bash
# How nuvrel-solve's wall time falls with the number of jobs, and what threads cost.
# 1. One file of 400,000 puzzles drawn from every corpus, solved with -j 1, 2, 4, 8 and one job
#    per core: a Markdown table of the median wall time, the speed-up over one job, the
#    efficiency (speed-up per job), the median processor time of all threads and its ratio to
#    one job's, and the peak memory; then the same file through a pipe on every core.
# 2. Every corpus file alone, with -j 1 and with the default number of jobs: the median time of
#    one run of each, and how many times faster the default is.
# Runs are interleaved (one round over all the job counts, then the next), so that a change in
# the machine's load spreads over all of them; the load average is printed before and after.
set -euo pipefail

if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then
  echo "Usage: bench/scaling.sh [PUZZLE_DIR [BUILD_DIR]]"
  echo "PUZZLE_DIR (default ../shared/puzzles from the repository root): its *.txt lines, repeated"
  echo "up to 400,000 and shuffled in a fixed order, are the file solved, five times per job count;"
  echo "then each of its files alone, with -j 1 and the default."
  echo "BUILD_DIR (default build/bench): the build of nuvrel-solve, made as in bench/compare.sh."
  exit 0
fi

source "$(dirname "$0")/common.sh"
runs=5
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

# GNU time gives the peak memory too; bash's own time the rest.
gnu_time=
[ -x /usr/bin/time ] && /usr/bin/time -f %M true 2>/dev/null && gnu_time=/usr/bin/time

# "wall cpu rss" of one run (cpu: user plus system, all threads; rss: peak KiB, 0 when unknown);
# its answers must be those of one job. With "pipe" as the second argument the file comes
# through a pipe.
run_once() {
  local jobs=$1 how=${2:-file} out=$work/answers.$1.${2:-file} times
  local command=("$solver" -j "$jobs" "$puzzle_file")
  if [ -n "$gnu_time" ]; then
    if [ "$how" = pipe ]; then
      times=$( { cat "$puzzle_file" | $gnu_time -f '%e %U %S %M' "$solver" -j "$jobs" > "$out"; } 2>&1 )
    else
      times=$( { $gnu_time -f '%e %U %S %M' "${command[@]}" > "$out"; } 2>&1 )
    fi
  else
    local TIMEFORMAT='%R %U %S 0'
    if [ "$how" = pipe ]; then
      times=$( { time cat "$puzzle_file" | "$solver" -j "$jobs" > "$out"; } 2>&1 )
    else
      times=$( { time "${command[@]}" > "$out"; } 2>&1 )
    fi
  fi
  if [ -f "$work/answers.1.file" ] && ! cmp -s "$work/answers.1.file" "$out"; then
    echo "$(basename "$0"): the answers with -j $jobs ($how) differ from those with -j 1" >&2
    exit 1
  fi
  echo "$times" | awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }'
}

# The median of the column given.
median() {
  awk -v c="$1" '{ print $c }' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

load_before=$(cut -d " " -f 1-3 /proc/loadavg)
for ((round = 1; round <= runs; ++round)); do
  for jobs in "${job_counts[@]}"; do
    run_once "$jobs" >> "$work/times.$jobs"
  done
  run_once "$cores" pipe >> "$work/times.pipe"
done
load_after=$(cut -d " " -f 1-3 /proc/loadavg)

echo "$(wc -l < "$puzzle_file") puzzles from $(ls "$puzzles"/*.txt | wc -l) files, $cores cores," \
  "median of $runs interleaved runs; load average (1, 5, 15 min) $load_before before, $load_after after"
echo
echo "| jobs | wall s | speed-up | efficiency | cpu s | cpu / -j 1 | peak MiB |"
echo "| ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
one=$(median 1 < "$work/times.1")
one_cpu=$(median 2 < "$work/times.1")
row() {
  local label=$1 jobs=$2 file=$3 wall cpu rss
  wall=$(median 1 < "$file")
  cpu=$(median 2 < "$file")
  rss=$(median 3 < "$file")
  awk -v l="$label" -v j="$jobs" -v w="$wall" -v one="$one" -v cpu="$cpu" -v onecpu="$one_cpu" -v rss="$rss" \
    'BEGIN { printf "| %s | %.3f | %.2f | %.0f %% | %.2f | %.2f | %s |\n", l, w, one / w, 100 * one / w / j, cpu,
             cpu / onecpu, (rss > 0 ? sprintf("%.1f", rss / 1024) : "n/a") }'
}
for jobs in "${job_counts[@]}"; do
  row "$jobs" "$jobs" "$work/times.$jobs"
done
row "$cores, pipe" "$cores" "$work/times.pipe"

# Each corpus file: a run of each kind is repeated enough times to take about a fifth of a
# second, so that the start of a process, which is most of a small file's time, is measured
# well; rounds of both kinds alternate.
now() { date +%s%N; }
# Nanoseconds per run of `repeats` runs.
time_runs() {
  local repeats=$1 start
  shift
  start=$(now)
  for ((i = 0; i < repeats; ++i)); do "$@" > /dev/null; done
  echo $(( ($(now) - start) / repeats ))
}

echo
echo "Each file alone, median of $runs rounds of interleaved runs:"
echo
echo "| file | boards | -j 1 ms | default ms | default faster |"
echo "| --- | ---: | ---: | ---: | ---: |"
for file in "$puzzles"/*.txt; do
  "$solver" -j 1 "$file" > "$work/file.1"
  "$solver" "$file" > "$work/file.default"
  if ! cmp -s "$work/file.1" "$work/file.default"; then
    echo "$(basename "$0"): the answers for $file differ between -j 1 and the default" >&2
    exit 1
  fi
  once=$(time_runs 1 "$solver" -j 1 "$file")
  repeats=$(( 200000000 / (once + 1) ))
  [ "$repeats" -lt 1 ] && repeats=1
  [ "$repeats" -gt 200 ] && repeats=200
  : > "$work/file.times"
  for ((round = 1; round <= runs; ++round)); do
    echo "$(time_runs "$repeats" "$solver" -j 1 "$file") $(time_runs "$repeats" "$solver" "$file")" >> "$work/file.times"
  done
  single=$(median 1 < "$work/file.times")
  default=$(median 2 < "$work/file.times")
  awk -v f="$(basename "$file")" -v n="$(wc -l < "$file")" -v s="$single" -v d="$default" \
    'BEGIN { printf "| %s | %d | %.2f | %.2f | %.2f |\n", f, n, s / 1e6, d / 1e6, s / d }'
done
echo
echo "load average after all: $(cut -d " " -f 1-3 /proc/loadavg)"
