#!/usr/bin/env bash
# Runs a command on a private virtual desktop: an Xvfb display, a window manager in its default
# configuration (openbox unless --wm names another: openbox, xfwm4, mutter, kwin, i3, or a
# Wayland compositor in a window of the display, weston or mutter-wayland (mutter nested), the
# command's programs its clients through WAYLAND_DISPLAY) and a private session bus (the accessibility bus starts on it on
# demand; xfwm4, mutter and KWin want one too). The command finds the window manager's name in
# NUVREL_DESKTOP_WM.
# Exits 77, which CTest reports as a skip, when a part of that desktop is not installed or the
# window manager cannot start.
#   tests/desktop/desktop_session.sh [--wm=NAME] command [arguments...]
set -euo pipefail

wm=openbox
case "${1:-}" in --wm=*) wm=${1#--wm=}; shift ;; esac

case $wm in
  openbox) wm_command=(openbox) ;;
  xfwm4) wm_command=(xfwm4 --compositor=off) ;;
  mutter) wm_command=(mutter --x11 --replace) ;;
  kwin) wm_command=(kwin_x11 --replace) ;;
  i3) wm_command=(i3 -c /dev/null) ;;
  weston) wm_command=(weston --backend=x11-backend.so --width=1024 --height=768 --idle-time=0) ;;
  mutter-wayland) wm_command=(mutter --wayland --nested --no-x11) ;;
  *) echo "unknown window manager $wm" >&2; exit 2 ;;
esac

for tool in Xvfb "${wm_command[0]}" dbus-run-session xdotool xprop xmessage; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh installs it)"; exit 77; }
done
if [ "$wm" = weston ] || [ "$wm" = mutter-wayland ]; then
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    { echo "SKIP: the toolkit's Wayland plugin is not installed (qt6-wayland)"; exit 77; }
fi
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed (scripts/deps.sh installs it)"; exit 77; }

# The window manager and the command share one session bus. The services it starts must not
# take the caller's toolkit platform either (KWin's shortcut service would stay running on the
# offscreen one after the desktop has gone).
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
if [ -z "${NUVREL_DESKTOP_BUS:-}" ]; then
  NUVREL_DESKTOP_BUS=1 exec dbus-run-session -- "$0" --wm="$wm" "$@"
fi

source "$(dirname "$0")/../../scripts/virtual_display.sh"
# A compositor's window is its screen (weston's 1024 x 768, nested mutter's 800 x 600); the
# display around it leaves the pointer room to leave that window and come back in, which is
# how the compositor learns where the pointer is.
if [ "$wm" = weston ] || [ "$wm" = mutter-wayland ]; then
  start_virtual_display 1280x800x24
else
  start_virtual_display 1024x768x24
fi
work=$(mktemp -d)
kill_rm() { kill_exit_pids; rm -rf "$work"; }
trap kill_rm EXIT
if [ "$wm" = i3 ]; then
  # i3 without a configuration starts its first-run wizard; an empty one is its defaults.
  : >"$work/i3.conf"
  wm_command=(i3 -c "$work/i3.conf")
fi
if [ "$wm" = weston ] || [ "$wm" = mutter-wayland ]; then
  # A socket of the compositor's own, in a runtime folder of the session's own. weston is
  # ready once its shell has drawn the panel; nested mutter once its window, the screen, is
  # on the display.
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wl-$$
  if [ "$wm" = weston ]; then
    socket=(--socket="$WAYLAND_DISPLAY")
    ready() { grep -q "launching '.*weston-desktop-shell'" "$work/wm.log"; }
    what="weston"
  else
    socket=(--wayland-display="$WAYLAND_DISPLAY")
    ready() { xwininfo -root -tree 2>/dev/null | grep -q '"mutter"'; }
    what="mutter as a nested Wayland compositor"
  fi
  env -u QT_SCALE_FACTOR "${wm_command[@]}" "${socket[@]}" >"$work/wm.log" 2>&1 &
  kill_on_exit $!
  wm_pid=$!
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && ready && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! kill -0 "$wm_pid" 2>/dev/null || [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    echo "SKIP: $what cannot start on the virtual display; its output:"
    cat "$work/wm.log"
    exit 77
  fi
  sleep 1
  export NUVREL_DESKTOP_WM=$wm
  "$@"
  exit $?
fi

# KWin is a Qt program too: it must not take the test's scale or platform.
env -u QT_SCALE_FACTOR "${wm_command[@]}" >"$work/wm.log" 2>&1 &
kill_on_exit $!
wm_pid=$!

# A window manager announces itself a moment before it manages new windows, and a window
# mapped in between stays unmanaged: probe windows, each given two seconds, show when it manages
# (WM_STATE is its mark).
managing() {
  local probe wid
  xmessage -name nuvrel-wm-probe probe >/dev/null 2>&1 &
  probe=$!
  for _ in $(seq 20); do
    sleep 0.1
    for wid in $(xdotool search --classname nuvrel-wm-probe 2>/dev/null); do
      if xprop -id "$wid" WM_STATE 2>/dev/null | grep -q Normal; then
        kill $probe 2>/dev/null || true
        wait $probe 2>/dev/null || true
        return 0
      fi
    done
  done
  kill $probe 2>/dev/null || true
  wait $probe 2>/dev/null || true
  return 1
}
managed=1
for _ in $(seq 15); do
  kill -0 "$wm_pid" 2>/dev/null || break
  managing && { managed=0; break; }
done
if [ $managed -ne 0 ]; then
  echo "SKIP: $wm cannot start on the virtual display; its output:"
  cat "$work/wm.log"
  exit 77
fi
# The probe's window has gone before the program's comes.
sleep 0.3

export NUVREL_DESKTOP_WM=$wm
"$@"
