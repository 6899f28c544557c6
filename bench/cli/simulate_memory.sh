#!/usr/bin/env bash
# Peak memory of `quintrel-cli simulate` on a menu of one row with a caption of 32,765 bytes
# (a 33 KB file) and 5,000 keys: printing the display, recording every display to a file, and
# comparing them with a file of 20 MB of line feeds. Each display is 4 rows of 32,767
# columns, so a run that kept every display would take gigabytes; one that keeps one display
# at a time stays near the size of the file.
#
#   bench/cli/simulate_memory.sh [path/to/quintrel-cli]     (needs GNU time: apt install time)
set -euo pipefail
cli=${1:-build-release/cli/quintrel-cli}
[ -x "$cli" ] || { echo "no quintrel-cli at $cli" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt install time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

width=32765
caption=$(printf 'Wide%*s' $((width - 4)) '')
cat >"$work/wide.h" <<HEADER
#ifndef _MENU_INCLUDE
#define MENU_TEXT      1
#define MENU_END       0
/*OPTION CPL:$width*/
#define CAPTION_LENGTH $width
#define MENU_COUNT 2
flash unsigned char  Menu[]={
/*MENU  ST:2, PD:00, ID:01*/ "$caption", MENU_TEXT,
MENU_END
};
#define SUBMENUDEFINE_COUNT 1
flash unsigned char SubMenuDefine[]={
/*SUBMENU of ID:00 */ 1, 1,
0
};
#define _MENU_INCLUDE
void ExecuteMenu(unsigned char MenuID);
#endif
HEADER
keys=$(printf 'down,%.0s' $(seq 5000))
keys=${keys%,}
python3 -c 'import sys; sys.stdout.write("\n" * 20000000)' >"$work/linefeeds.txt"

# Runs the rest of the line under GNU time; prints the peak resident set in MB.
peak() {
  /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>"$work/stderr" || true
  echo "$(( $(tail -n 1 "$work/rss") / 1024 )) MB"
}

echo "file: $(stat -c %s "$work/wide.h") bytes, 5000 keys"
echo "print the display:          $(peak "$cli" simulate "$work/wide.h" --keys "$keys")"
echo "--record FILE:              $(peak "$cli" simulate "$work/wide.h" --keys "$keys" --record "$work/screens.txt")"
echo "   (recorded $(( $(stat -c %s "$work/screens.txt") / 1000000 )) MB)"
rm -f "$work/screens.txt"
echo "--record - :                $(peak "$cli" simulate "$work/wide.h" --keys "$keys" --record -)"
echo "--expect 20 MB line feeds:  $(peak "$cli" simulate "$work/wide.h" --keys "$keys" --expect "$work/linefeeds.txt")"
