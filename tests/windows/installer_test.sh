#!/usr/bin/env bash
# The Windows installer, run silently under Wine as a user's machine would run it: it puts the
# programs and the licence under Program Files, the shortcut in the Start menu and the entry in
# Add/Remove Programs; the uninstaller it leaves behind takes every one of them away again.
#   installer_test.sh WINE_RUN PREFIX INSTALLER VERSION LICENSE SOLVE_EXE [GUI_EXE]
set -uo pipefail
run=$1 prefix=$2 installer=$3 version=$4 licence=$5 solve=$6 gui=${7:-}

failures=0
fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}
wine_run() { "$run" "$prefix" "$@"; }

# What the installer makes, as Windows paths and where the prefix keeps them.
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nuvrel'
folder='C:\Program Files\Nuvrel'
installed=$prefix/drive_c/Program\ Files/Nuvrel
shortcut=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Nuvrel.lnk

# The values of the Add/Remove Programs entry, one "name=value" a line (REG_DWORD in hex).
entry() { wine_run reg query "$key" "$@" 2>/dev/null | tr -d '\r' | sed -n 's/^    \([^ ]*\)    REG_[A-Z_]*    /\1=/p'; }
value() { sed -n "s/^$1=//p" <<<"$values"; }

# What an earlier run that stopped half-way left behind.
rm -rf "$installed" "$shortcut"
wine_run reg delete "$key" /reg:64 /f >/dev/null 2>&1

wine_run "$installer" /S || { echo "the installer exited with status $?" >&2; exit 1; }

cmp -s "$solve" "$installed/nuvrel-solve.exe" || fail "nuvrel-solve.exe is not installed as built"
cmp -s <(sed 's/$/\r/' "$licence") "$installed/LICENSE.txt" ||
  fail "LICENSE.txt is not the licence with Windows line ends"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
if [ -n "$gui" ]; then
  cmp -s "$gui" "$installed/nuvrel.exe" || fail "nuvrel.exe is not installed as built"
  if [ ! -f "$shortcut" ]; then
    fail "no Start-menu shortcut Nuvrel"
  else
    grep -aqF "$folder\\nuvrel.exe" "$shortcut" || fail "the shortcut does not lead to $folder\\nuvrel.exe"
  fi
else
  [ ! -e "$installed/nuvrel.exe" ] && [ ! -e "$shortcut" ] ||
    fail "a build without the window program installed it or a shortcut to it"
fi

# The installed program runs from where it was put.
answer=$(wine_run "$folder\\nuvrel-solve.exe" --version | tr -d '\r')
[ "$answer" = "nuvrel-solve $version" ] || fail "the installed nuvrel-solve --version says: $answer"

# The entry is in the registry's 64-bit view, where a 64-bit Windows looks for it, and only there.
values=$(entry /reg:64)
[ "$(value DisplayName)" = Nuvrel ] || fail "DisplayName: $(value DisplayName)"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion: $(value DisplayVersion)"
[ "$(value Publisher)" = "The Nuvrel developers" ] || fail "Publisher: $(value Publisher)"
[ "$(value UninstallString)" = "\"$folder\\uninstall.exe\"" ] || fail "UninstallString: $(value UninstallString)"
[ -z "$(entry /reg:32)" ] || fail "the entry is in the 32-bit view as well"

# The uninstaller copies itself elsewhere, starts the copy and returns at once; run it so from a
# scratch folder, with the folder to clear given after _?= (unquoted, so through a batch file),
# it does its work before it returns, as the copy would.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$installed/uninstall.exe" "$scratch/"
dos_scratch=Z:${scratch//\//\\}
printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$dos_scratch" "$folder" >"$scratch/uninstall.cmd"
wine_run cmd /c "$dos_scratch\\uninstall.cmd" || fail "the uninstaller exited with status $?"

[ ! -e "$installed" ] || fail "the uninstaller left $(ls -A "$installed" | tr '\n' ' ')in $folder"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut"
[ -z "$(entry /reg:64)" ] || fail "the uninstaller left the Add/Remove Programs entry"

[ "$failures" -eq 0 ]
