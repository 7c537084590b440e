# Sourced by the scripts that run the program on a display nobody sees.
#   start_virtual_display WIDTHxHEIGHTxDEPTH   starts Xvfb on a free display, exports DISPLAY
#   kill_on_exit PID                           ends that process when the script exits
# The display itself ends when the script exits, after the processes given to kill_on_exit.

exit_pids=()
kill_on_exit() {
  exit_pids=("$1" "${exit_pids[@]}")
}
kill_exit_pids() {
  for pid in "${exit_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap kill_exit_pids EXIT

start_virtual_display() {
  local display_file display
  # Xvfb picks a free display and writes its number to the file.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  kill_on_exit $!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  display=$(head -n 1 "$display_file")
  rm -f "$display_file"
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$display
}
