#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev
  qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n
  # The Wayland side of the layer: the toolkit's platform interface, the compositor's client library.
  qt6-base-private-dev libwayland-dev
  binutils-mingw-w64-x86-64
  # The Windows build (scripts/build-windows.sh): the cross compilers, GoogleTest's sources, the
  # installer's compiler, and Wine to run the programs and tests; util-linux has flock, with
  # which the tests share one Wine prefix.
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev googletest nsis
  wine wine64 util-linux
  # Wine's X11 driver loads these when it finds them (anti-aliased text, screen modes, the mouse
  # pointer); without them the window program draws otherwise than on a desktop's Wine.
  libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3
  fonts-arphic-uming fonts-wqy-microhei fontconfig
  xvfb xauth gdb valgrind
  openbox xdotool x11-utils wmctrl imagemagick dbus at-spi2-core python3-pyatspi
  # The screen reader tests/desktop listens to, and its speech.
  orca speech-dispatcher espeak-ng
  # The window managers tests/desktop checks the window under (xfwm4 keeps its settings in
  # xfconf; KWin draws its default Breeze frame), and weston with the toolkit's Wayland plugin.
  xfwm4 xfconf mutter kwin-x11 kwin-style-breeze i3-wm weston qt6-wayland
  zlib1g-dev
  desktop-file-utils appstream man-db groff-base
  dpkg-dev lintian
  # GNU parallel over cores and over ssh (tests/scale). The ssh cases also need sshd, from
  # openssh-server, which is left out here: installing it starts and enables the system's own
  # ssh server, more than a test command may do to a machine. Without it those cases skip.
  parallel openssh-client
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
