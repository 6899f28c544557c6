#!/usr/bin/env bash
# Packs the Windows build into its ZIP, unpacks it into a fresh folder and runs the program
# from there under Wine: the ZIP holds what it promises, and the program in it needs no DLL
# beyond Windows' own.
# Usage: windows_zip.sh WINDOWS_BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
name=quintrel-$version-windows-x86_64
[ -f "$work/out/$name.zip" ] || fail "no $name.zip"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$work/out/$name.zip")

expected=$(printf '%s\n' quintrel-cli.exe README.md
  for f in "$source"/engine/*.c "$source"/engine/*.h; do
    if [ -f "$f" ]; then echo "engine/${f##*/}"; fi
  done)
actual=$(cd "$work/unpacked/$name" && find . -type f | sed 's|^\./||')
[ "$(sort <<<"$actual")" = "$(sort <<<"$expected")" ] ||
  fail "the ZIP holds:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
cmp -s "$work/unpacked/$name/README.md" "$source/README.md" || fail "README.md differs"

exe=$work/unpacked/$name/quintrel-cli.exe
# Linked statically: only Windows' own libraries are imported.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
while read -r dll; do
  case $dll in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | rstrtmgr.dll) ;;
    api-ms-win-*) ;;
    *) fail "quintrel-cli.exe needs $dll" ;;
  esac
done <<<"$imports"

[ "$(wine "$exe" --version)" = "quintrel-cli $version" ] || fail "--version"
wine "$exe" convert "$source/tests/support/fixtures/worked_example.h" --dialect c -o - \
  >"$work/converted.h"
cmp "$work/converted.h" "$source/tests/support/fixtures/worked_example_c.h" ||
  fail "the unpacked program converts differently"
echo "$name.zip holds $(wc -l <<<"$actual") files and its program runs"
