#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of a solved puzzle: starts nuvrel on a
# virtual X display, types a puzzle with the keyboard as a user would, presses Solve and
# photographs the window.
#   scripts/screenshot.sh [build-folder]    (without one, builds into build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
  build=$1
else
  scripts/deps.sh
  build=build/release
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target nuvrel
fi
exe=$build/app/nuvrel
[ -x "$exe" ] || { echo "no program at $exe" >&2; exit 1; }
# The tools that type and photograph are needed here only, not by the build or the tests.
if ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends xdotool imagemagick
fi

source scripts/virtual_display.sh
start_virtual_display 800x600x24
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

env -u QT_QPA_PLATFORM "$exe" &
kill_on_exit $!
window=$(xdotool search --sync --onlyvisible --name '^Nuvrel v1\.0$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.5

# The puzzle, row by row; "." is an empty cell.
puzzle=(
  "53..7...."
  "6..195..."
  ".98....6."
  "8...6...3"
  "4..8.3..1"
  "7...2...6"
  ".6....28."
  "...419..5"
  "....8..79"
)
key() { xdotool key --delay 15 "$@"; }

# The focus starts on Solve; five Tabs pass the other buttons and reach the top left cell.
key Tab Tab Tab Tab Tab
# Right wraps to the start of the row, Down then goes to the next row (from the last row back
# to the first), so the focus ends on the top left cell again.
for row in "${puzzle[@]}"; do
  for ((c = 0; c < 9; c++)); do
    ch=${row:c:1}
    [ "$ch" != "." ] && key "$ch"
    key Right
  done
  key Down
done
# Back over the buttons to Solve; Enter clicks the focused button.
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
sleep 1

mkdir -p docs
import -window "$window" -strip png:docs/screenshot.png
echo "docs/screenshot.png: $(identify -format '%wx%h' docs/screenshot.png), $(stat -c %s docs/screenshot.png) bytes"
