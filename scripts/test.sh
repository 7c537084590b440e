#!/usr/bin/env bash
# Builds and runs every test three times: a normal build, an address and undefined-behaviour
# sanitizer build, then the Windows cross build under Wine (scripts/build-windows.sh). All go
# through CTest. Each stage's time is printed at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

stage_start=$SECONDS
stage_done() {
  echo "== $1: $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600
stage_done "normal build and tests"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DNUVREL_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 900
stage_done "sanitizer build and tests"

# CTest starts and ends the Wine prefix's server itself; should the run be cut short, the
# server, and whatever still runs in the prefix, ends here.
trap 'tests/windows/wine_run.sh build/windows/wine-prefix --stop-server' EXIT
scripts/build-windows.sh
# Wine draws the windows of the window program's tests on an X display: a private virtual one,
# which ends with the subshell, after CTest has ended the prefix's server.
(
  source scripts/virtual_display.sh
  start_virtual_display 1024x768x24
  ctest --test-dir build/windows --output-on-failure -j "$jobs" --timeout 600
)
stage_done "Windows build and tests under Wine"
