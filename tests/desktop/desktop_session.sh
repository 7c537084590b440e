#!/usr/bin/env bash
# Runs a command on a private virtual desktop: an Xvfb display, openbox in its default
# configuration and a private session bus (the accessibility bus starts on it on demand).
# Exits 77, which CTest reports as a skip, when a part of that desktop is not installed.
#   tests/desktop/desktop_session.sh command [arguments...]
set -euo pipefail

for tool in Xvfb openbox dbus-run-session xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh installs it)"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed (scripts/deps.sh installs it)"; exit 77; }

source "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display 1024x768x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox >/dev/null 2>&1 &
kill_on_exit $!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

dbus-run-session -- "$@"
