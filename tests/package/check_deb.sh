#!/usr/bin/env bash
# Builds the .deb from a build folder, unpacks it with dpkg -x into a scratch root and checks
# its control fields and that it holds exactly the installed files, each the right one.
# Usage: check_deb.sh BUILD_DIR SOURCE_DIR VERSION APP_ID HAS_CLI(0|1)
set -uo pipefail
build=$1 source=$2 version=$3 app_id=$4 has_cli=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (./test.sh installs it)"; exit 1; }
done

if ! (cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "quintrel_${version}_${arch}.deb" ] || fail "package file is named $(basename "$deb")"

echo "== control"
dpkg-deb --field "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quintrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
depends_names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
# The libraries the editor links, each as the Debian package that ships it.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
  grep -qxF "$package" <<<"$depends_names" || fail "Depends lacks $package: '$depends'"
done

echo "== files"
dpkg-deb --contents "$deb"
dpkg -x "$deb" "$scratch/root" || { echo "FAIL: dpkg -x could not unpack the package"; exit 1; }
root=$scratch/root

icon_dir=usr/share/icons/hicolor
expected=(
  usr/bin/quintrel
  usr/share/applications/$app_id.desktop
  usr/share/metainfo/$app_id.metainfo.xml
  $icon_dir/scalable/apps/$app_id.svg
  $icon_dir/48x48/apps/$app_id.png
  $icon_dir/256x256/apps/$app_id.png
  usr/share/doc/quintrel/README.md
  usr/share/doc/quintrel/docs/screenshot.png
)
# The menu engine's sources and examples, each the project's own file.
engine_files=(qmenu.h qmenu.c examples/liquid_crystal/liquid_crystal.ino examples/plain_c/board.h
  examples/plain_c/menu_main.c examples/plain_c/board_avr.c board/hd44780.h board/hd44780.c
  board/keys.h board/avr/hd44780_pins.h board/avr/keys_four_buttons.c
  board/avr/keys_three_buttons.c board/avr/keys_encoder.c board/avr/keys_analog_ladder.c
  board/m0/hd44780_pins.h board/m0/keys_four_buttons.c board/mcs51/hd44780_pins.h
  board/mcs51/keys_four_buttons.c)
for file in "${engine_files[@]}"; do expected+=("usr/share/quintrel/engine/$file"); done
[ "$has_cli" = 1 ] && expected+=(usr/bin/quintrel-cli)
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) \
  >"$scratch/files.diff" || { fail "the package's files differ from the expected ones (< expected, > packed):"; cat "$scratch/files.diff"; }

for program in quintrel $([ "$has_cli" = 1 ] && echo quintrel-cli); do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
  file -b "$root/usr/bin/$program" | grep -q '^ELF' || fail "usr/bin/$program is not a program: $(file -b "$root/usr/bin/$program")"
done

# The data files are the project's own, byte for byte.
same() { cmp -s "$source/$1" "$root/$2" || fail "$2 is not $1"; }
same desktop/$app_id.desktop usr/share/applications/$app_id.desktop
same desktop/$app_id.metainfo.xml usr/share/metainfo/$app_id.metainfo.xml
same desktop/quintrel.svg $icon_dir/scalable/apps/$app_id.svg
same README.md usr/share/doc/quintrel/README.md
same docs/screenshot.png usr/share/doc/quintrel/docs/screenshot.png
for file in "${engine_files[@]}"; do same "engine/$file" "usr/share/quintrel/engine/$file"; done

# The launcher entry starts a packed program and names the packed icon; the metainfo names the
# entry.
entry=$root/usr/share/applications/$app_id.desktop
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -n "$exec_program" ] && [ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not a packed program"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$app_id" ] || fail "Icon=$icon, but the icons are packed as $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch $app_id.desktop"

# Each PNG is a PNG of its folder's size: width and height from its IHDR header.
for size in 48 256; do
  png=$root/$icon_dir/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || continue
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  dims=$(od -An -tu4 --endian=big -j16 -N8 "$png" | xargs)
  [ "$signature" = 89504e470d0a1a0a ] || fail "${size}x${size} icon is not a PNG"
  [ "$dims" = "$size $size" ] || fail "${size}x${size} icon is $dims"
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "ok: $(basename "$deb") holds ${#expected[@]} files; Depends: $depends"
