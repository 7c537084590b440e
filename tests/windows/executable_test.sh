#!/usr/bin/env bash
# A Windows program of the build runs on a bare Windows: it imports only DLLs that Windows itself
# ships (none of MinGW's runtime, libstdc++-6, libgcc_s_seh-1, libwinpthread-1, nor any other
# library's), and it carries a version block with the project's version.
#   executable_test.sh OBJDUMP WINDRES VERSION PROGRAM
set -uo pipefail
objdump=$1 windres=$2 version=$3 program=$4

failures=0
fail() {
  echo "$program: $*" >&2
  failures=$((failures + 1))
}

# Windows' own DLLs, in lower case; the API sets (api-ms-win-*) are Windows' too.
system_dlls=" advapi32 bcrypt comctl32 comdlg32 crypt32 dwmapi gdi32 gdiplus imm32 kernel32
  msimg32 msvcrt ntdll ole32 oleacc oleaut32 psapi rpcrt4 secur32 setupapi shcore shell32 shlwapi
  ucrtbase user32 usp10 uxtheme version winmm winspool ws2_32 "

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || fail "objdump lists no imported DLL"
while read -r dll; do
  [ -n "$dll" ] || continue
  name=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
  case $name in
    api-ms-win-*.dll) continue ;;
    *.dll | *.drv) name=${name%.*} ;;
  esac
  case $system_dlls in
    *[[:space:]]"$name"[[:space:]]*) ;;
    *) fail "imports $dll, which Windows does not ship" ;;
  esac
done <<<"$imports"

# windres reads the resource section back as a script.
block=$("$windres" -J coff -O rc -i "$program" 2>/dev/null | sed -n '/^[0-9A-Za-z_]* VERSIONINFO/,/^END/p')
numbers=${version//./, }
if [ -z "$block" ]; then
  fail "has no version block"
else
  grep -Eq "^[[:space:]]*FILEVERSION $numbers[[:space:]]*$" <<<"$block" ||
    fail "its version block has no FILEVERSION $numbers"
  grep -Eq "^[[:space:]]*PRODUCTVERSION $numbers[[:space:]]*$" <<<"$block" ||
    fail "its version block has no PRODUCTVERSION $numbers"
fi

[ "$failures" -eq 0 ]
