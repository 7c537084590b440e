#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev
  qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n
  binutils-mingw-w64-x86-64
  fonts-arphic-uming fonts-wqy-microhei fontconfig
  xvfb xauth gdb valgrind
  openbox xdotool x11-utils wmctrl imagemagick dbus at-spi2-core python3-pyatspi
  zlib1g-dev
  desktop-file-utils appstream man-db groff-base
  dpkg-dev lintian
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
