#!/usr/bin/env bash
# Cross-builds the Windows programs with mingw-w64 into build/windows (Release): the window
# program app/nuvrel.exe, the batch solver cli/nuvrel-solve.exe, the installer
# nuvrel-<version>-win64-setup.exe and the tests, which `ctest --test-dir build/windows` runs
# under Wine (the window tests on the X display that DISPLAY names). More arguments go to
# CMake's configure step: -DNUVREL_GUI=OFF leaves the window program out; without it the
# window program is built, whatever an earlier run chose.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DNUVREL_GUI=ON "$@" >/dev/null
cmake --build build/windows -j "$(nproc)"
