#!/usr/bin/env bash
# Runs a command on a private virtual desktop: an Xvfb display, openbox in its default
# configuration and a private session bus (the accessibility bus starts on it on demand).
# Exits 77, which CTest reports as a skip, when a part of that desktop is not installed.
#   tests/desktop/desktop_session.sh command [arguments...]
set -euo pipefail

for tool in Xvfb openbox dbus-run-session xdotool xprop xmessage; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh installs it)"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed (scripts/deps.sh installs it)"; exit 77; }

source "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display 1024x768x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# openbox announces itself a moment before it manages new windows, and a window mapped in
# between stays unmanaged: probe windows, each given two seconds, show when it manages
# (WM_STATE is its mark).
wm_log=$(mktemp)
openbox >"$wm_log" 2>&1 &
kill_on_exit $!
managing() {
  local probe wid
  xmessage -name nuvrel-wm-probe probe >/dev/null 2>&1 &
  probe=$!
  for _ in $(seq 20); do
    sleep 0.1
    for wid in $(xdotool search --classname nuvrel-wm-probe 2>/dev/null); do
      if xprop -id "$wid" WM_STATE 2>/dev/null | grep -q Normal; then
        kill $probe 2>/dev/null || true
        return 0
      fi
    done
  done
  kill $probe 2>/dev/null || true
  return 1
}
managed=1
for _ in $(seq 15); do managing && { managed=0; break; }; done
[ $managed -eq 0 ] || { echo "openbox manages no window after 30 s; its output:" >&2; cat "$wm_log" >&2; exit 1; }
rm -f "$wm_log"

dbus-run-session -- "$@"
