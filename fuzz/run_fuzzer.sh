#!/usr/bin/env bash
# Runs one fuzz target for a fixed time on its committed seeds: run_fuzzer.sh FUZZER WORK SEEDS SECONDS.
# WORK is emptied first and receives the inputs found; a failing input is kept there as crash-*.
set -euo pipefail
fuzzer=$1 work=$2 seeds=$3 seconds=$4
rm -rf "$work"
mkdir -p "$work/corpus"
exec "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" \
  "$work/corpus" "$seeds"
