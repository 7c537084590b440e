#!/usr/bin/env bash
# The Wine harness passes a program's arguments through unchanged (spaces, quotes, empty ones)
# and returns its exit status: were a failing status lost, every failing test would pass.
#   harness_test.sh WINE_RUN PREFIX PROBE
set -uo pipefail
run=$1 prefix=$2 probe=$3

failures=0
expect() {
  if [ "$2" != "$3" ]; then
    printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3" >&2
    failures=$((failures + 1))
  fi
}

# The program writes its lines as Windows does, ending in CR LF.
output=$("$run" "$prefix" "$probe" 7 "two words" "" 'a "quoted" one' 'back\slash')
expect "exit status" 7 $?
output=${output//$'\r'/}
expect "arguments" '[two words]
[]
[a "quoted" one]
[back\slash]' "$output"

output=$("$run" "$prefix" "$probe" 0)
expect "exit status of a success" 0 $?
expect "no arguments" "" "$output"

[ "$failures" -eq 0 ]
