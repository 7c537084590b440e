#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"

if [ ! -x build/release/app/nuvrel ]; then
  echo "The Nuvrel window is not built yet; only the engine and its tests exist so far."
  exit 1
fi
exec build/release/app/nuvrel
