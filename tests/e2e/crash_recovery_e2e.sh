#!/usr/bin/env bash
# End to end on a real X display: unexported changes survive the editor's end however it comes.
#   1. Items are added and named with real keys; a second after the last key the editor is
#      killed with SIGKILL. Started again, it asks about the changes; Return restores them, with
#      the modified mark, and Export writes them. A clean exit then leaves no copy behind.
#   2. An edit, then at once SIGTERM: the editor writes the copy before it ends, by the signal.
#   3. An edit, then at once the X server goes away: the editor writes the copy before it ends.
#   4. A copy holding a chain 40,000 levels deep is kept aside as damaged, not restored; Down
#      and * (expand all) then find an editor that runs.
#   5. A menu file with one 2 MB caption is refused at once, naming its line, and the window
#      goes on answering keys.
#   6. Restore, Ctrl+Z, Ctrl+Q: the editor asks before closing, and the restored copy stays
#      until the work is exported or discarded.
#
# Usage: crash_recovery_e2e.sh QUINTREL
set -euo pipefail
quintrel=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
source "$here/x_session.sh"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./test.sh installs it)"
done

scratch=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  XDG_DATA_HOME=$scratch/data XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
# A program ended by a signal or by its lost display does not get to free its memory.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
recovery=$XDG_STATE_HOME/Quintrel/recovery
title_base='Quintrel General'

start_editor() {
  (cd "$scratch" && exec "$quintrel") >"$scratch/quintrel.log" 2>&1 &
  app_pid=$!
}

# The main window once it is up, focused.
main_window() {
  local window
  window=$(wait_window "$app_pid" "$title_base" 20) || { cat "$scratch/quintrel.log"; exit 1; }
  focus_window "$window"
  echo "$window"
}

# A new item after the current one, named $1 with F2 in the tree.
add_item() {
  press Insert F2
  type_text "$1"
  press Return F6
}

# The title's mark of unexported changes: the editor has taken the keys sent so far.
modified_title() { [[ $(xdotool getwindowname "$main") == *"*"* ]]; }
wait_modified() { poll 10 modified_title || fail "no modified mark after the edit"; }

copies() { compgen -G "$recovery/*.copy" || true; }
alive() { kill -0 "$app_pid" 2>/dev/null; }

# Writes a copy left by a crashed editor to $1, with items (depth, caption) read from stdin.
write_copy() {
  local items
  items=$(cat)
  {
    printf 'Quintrel recovery copy 1\nfile\t\nstamp\t\ntaken\t%s\nwidth\t20\n' "$(date +%s)"
    printf 'dialect\tflash\ncharset\tLatin-1\ndisplay\t\nitems\t%s\n' \
      "$(($(printf '%s\n' "$items" | wc -l) + 1))"
    printf '0\t0\tMain Menu\t\n'
    printf '%s\n' "$items" | awk -F'\t' '{ printf "%s\t2\t%s\t\n", $1, $2 }'
    printf 'end\n'
  } >"$1"
}
copy_holds() { local c; c=$(copies); [ -n "$c" ] && grep -q "$1" $c; }

# Ends the editor as $1 (a signal name) would and checks its exit status is $2.
end_editor() {
  kill "-$1" "$app_pid"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq "$2" ] || { cat "$scratch/quintrel.log"; fail "exit status $status after $1, expected $2"; }
}

start_xvfb "$scratch"
mkdir -p "$recovery"

# 1. SIGKILL a second after the last key.
start_editor
main=$(main_window)
xdotool mousemove --window "$main" 20 100 click 1
press Home
for caption in Alpha Beta Gamma; do add_item "$caption"; done
last_key=$(date +%s.%N)
# The target: everything done up to one second before the kill comes back.
sleep "$(awk -v t="$last_key" -v now="$(date +%s.%N)" 'BEGIN { d = 1.2 - (now - t); print (d > 0 ? d : 0) }')"
end_editor KILL 137
copy_holds Gamma || fail "no copy with the last item a second after the last key: $(copies)"

start_editor
box=$(wait_window "$app_pid" '^Quintrel$' 20)
focus_window "$box"
press Return  # Restore is the default
main=$(main_window)
poll 10 modified_title || fail "the restored menu has no modified mark: '$(xdotool getwindowname "$main")'"
exported=$scratch/files/restored.h
mkdir -p "$scratch/files"
press alt+f a  # File > Export As, by its access key
dialog=$(wait_window "$app_pid" '^Save As$')
focus_window "$dialog"
press ctrl+a
type_text "$exported"
press Return
box=$(wait_window "$app_pid" '^Quintrel$')
focus_window "$box"
press Return
for caption in Alpha Beta Gamma; do
  grep -q "\"$caption" "$exported" || fail "the restored menu lacks $caption"
done
focus_window "$main"
press ctrl+q
poll 20 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the editor did not close after Ctrl+Q"
wait "$app_pid" || fail "the editor ended with status $? after Ctrl+Q"
app_pid=
[ -z "$(compgen -G "$recovery/*" || true)" ] || fail "a clean exit left $(ls "$recovery")"
echo "ok: restored after SIGKILL"

# 2. SIGTERM at once after an edit.
start_editor
main=$(main_window)
xdotool mousemove --window "$main" 20 100 click 1
press Home
add_item Termed
wait_modified
end_editor TERM 143
copy_holds Termed || fail "SIGTERM left no copy of the last edit"
rm -f "$recovery"/*
echo "ok: copy written on SIGTERM"

# 3. The X server goes away at once after an edit.
start_editor
main=$(main_window)
xdotool mousemove --window "$main" 20 100 click 1
press Home
add_item Unplugged
wait_modified
kill "$XVFB_PID"
XVFB_PID=
status=0
wait "$app_pid" || status=$?
app_pid=
copy_holds Unplugged || { cat "$scratch/quintrel.log"; fail "a lost display (exit status $status) left no copy of the last edit"; }
echo "ok: copy written when the display went away"

# 4. A copy far deeper than a menu may be: kept aside with Import's message, never restored.
rm -f "$scratch/xvfb.display"
start_xvfb "$scratch"
rm -rf "$recovery"
mkdir -p "$recovery"
awk 'BEGIN { for (i = 1; i <= 40000; i++) printf "%d\tLevel\n", i }' |
  write_copy "$recovery/deep.copy"
start_editor
box=$(wait_window "$app_pid" '^Quintrel$' 20)
[ -f "$recovery/deep.copy.damaged" ] ||
  fail "a copy 40,000 levels deep was offered: $(ls "$recovery")"
focus_window "$box"
press Return
main=$(main_window)
xdotool mousemove --window "$main" 20 100 click 1
press Home Down asterisk End
poll 5 bash -c "xdotool getwindowname $main >/dev/null" || fail "the window went away"
alive || { cat "$scratch/quintrel.log"; fail "the editor ended after Down and *"; }
end_editor KILL 137
echo "ok: a copy deeper than a menu may be is kept aside"

# 5. One caption of 2 MB: refused at once with its line; the window answers keys.
rm -rf "$recovery"
big=$scratch/files/big.h
mkdir -p "$scratch/files"
{
  printf '#define CAPTION_LENGTH 20\n'
  printf '/*MENU  ST:2, PD:0, ID:1*/ "Small", MENU_ITEM,\n'
  printf '/*MENU  ST:2, PD:0, ID:2*/ "'
  head -c 2097152 /dev/zero | tr '\0' c
  printf '", MENU_ITEM,\n'
} >"$big"
(cd "$scratch" && exec "$quintrel" "$big") >"$scratch/quintrel.log" 2>&1 &
app_pid=$!
# Before the bound, reading it kept the window busy for 15 s and then took it whole.
box=$(wait_window "$app_pid" '^Quintrel$' 10)
focus_window "$box"
press Return
main=$(main_window)
[[ $(xdotool getwindowname "$main") != *big.h* ]] || fail "the 2 MB caption was imported"
xdotool mousemove --window "$main" 20 100 click 1
press Home
add_item Answered
poll 5 modified_title || fail "the window did not take an edit after the refused file"
end_editor KILL 137
echo "ok: a 2 MB caption is refused and the window goes on"

# 6. Restore, Ctrl+Z, Ctrl+Q: the recovered work is asked about, and its copy stays.
rm -rf "$recovery"
mkdir -p "$recovery"
printf '1\tRecovered\n' | write_copy "$recovery/left.copy"
start_editor
box=$(wait_window "$app_pid" '^Quintrel$' 20)
focus_window "$box"
press Return  # Restore
main=$(main_window)
poll 10 modified_title || fail "the restored menu has no modified mark"
press ctrl+z
press ctrl+q
box=$(wait_window "$app_pid" '^Quintrel$' 10) ||
  fail "Ctrl+Q after Restore and Ctrl+Z closed without asking"
alive || fail "the editor closed without asking"
[ -f "$recovery/left.copy" ] || fail "the restored copy went with the Undo: $(ls "$recovery")"
focus_window "$box"
press Escape  # Cancel: the editor stays
wait_window_gone "$app_pid" '^Quintrel$'
main=$(main_window)
modified_title || fail "after Undo the recovered work counts as exported"
end_editor KILL 137
grep -q Recovered "$recovery/left.copy" || fail "the restored copy lost the recovered work"
echo "ok: Restore, Ctrl+Z, Ctrl+Q asks and keeps the copy"
