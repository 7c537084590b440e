#!/usr/bin/env bash
# Runs the Windows build's programs under Wine, in a prefix of the build's own.
#   wine_run.sh PREFIX PROGRAM [ARGUMENT...]   runs PROGRAM (a Unix or a Windows path); the exit
#                                              status is the program's
#   wine_run.sh PREFIX --start-server          makes the prefix if need be and starts a wine
#                                              server that stays up until --stop-server
#   wine_run.sh PREFIX --stop-server           ends that server and every program in the prefix
# The prefix is made on first use (wineboot, about ten seconds), under a lock, so that tests
# started in parallel wait for one set-up instead of racing.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM [ARGUMENT...] | PREFIX --start-server | PREFIX --stop-server" >&2; exit 2; }
prefix=$1
shift
case $prefix in
  /*) ;;
  *) prefix=$PWD/$prefix ;;
esac

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No prompt to fetch Mono or Gecko, and no menu entries or file associations on the host's
# desktop for the shortcuts an installer makes in the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

ready=$prefix/.nuvrel-prefix-ready

make_prefix() {
  [ -e "$ready" ] && return 0
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$ready" ]; then
    # A prefix left half made by an interrupted set-up is made again from nothing. Wine's own
    # processes must not inherit the lock (9>&-), or they would hold it for as long as they run.
    if [ -d "$prefix" ]; then wineserver -k 9>&- 2>/dev/null || true; fi
    rm -rf "$prefix"
    wineboot -i 9>&- >/dev/null 2>&1
    # The dialogs ask for the Song face by its Chinese name, as Windows names it; Wine has no
    # such face, and without this mapping draws the text in one without Chinese glyphs. Its
    # English name is the face Wine falls back on for Chinese in its own message boxes and
    # menus, which draw in Tahoma.
    local reg=$prefix/font-substitutes.reg
    { printf '\xff\xfe'
      printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
        '"宋体"="AR PL UMing CN"' '"SimSun"="AR PL UMing CN"' '' | iconv -f UTF-8 -t UTF-16LE
    } >"$reg"
    # Wine shows the host's root as drive Z:.
    wine regedit /S "Z:${reg//\//\\}" 9>&- >/dev/null 2>&1
    rm -f "$reg"
    # Waits for the set-up's server to write the registry out and end.
    wineserver -w 9>&-
    touch "$ready"
  fi
  exec 9>&-
}

# Ends the server of this prefix only, and with it every program still running in it, and
# returns when they have gone.
stop_server() {
  [ -d "$prefix" ] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w
}

case $1 in
  --start-server)
    make_prefix
    # A server of this prefix still running from before would not be persistent.
    stop_server
    # It stays up while programs come and go, and ends by itself a minute after the last one
    # should nobody end it (a test run that stopped before its end).
    wineserver -p60 </dev/null >/dev/null 2>&1
    # The first program of a server starts Wine's own services, which stay as long as the
    # server does and keep the standard streams they were started with: started here, they
    # hold no test's output open (CTest waits for that to close) and cost no test their start.
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1
    ;;
  --stop-server)
    stop_server
    ;;
  *)
    make_prefix
    exec wine "$@"
    ;;
esac
