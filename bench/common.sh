# Sourced by the benchmark scripts.
#   root                              the repository's root folder
#   check_puzzles DIR                 exits 2 unless DIR holds puzzle files (*.txt)
#   build_release DIR TARGET...       builds the targets in DIR, a Release build without the
#                                     window program, configured there the first time
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

check_puzzles() {
  if ! compgen -G "$1/*.txt" >/dev/null; then
    echo "$(basename "$0"): no puzzle files (*.txt) in $1" >&2
    exit 2
  fi
}

build_release() {
  local dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DNUVREL_GUI=OFF >/dev/null
  fi
  cmake --build "$dir" --target "$@" -j 6 >/dev/null
}
