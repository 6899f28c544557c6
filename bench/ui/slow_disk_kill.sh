#!/usr/bin/env bash
# kill -9 on a disk slow to flush: every fsync takes SLOW_FSYNC seconds (4 by default), through
# a shim preloaded into the editor, built here. Two cases, on a real X display (Xvfb):
#   export  an edit, Ctrl+S at once (Export waits for the disk), kill -9 2.5 to 3 s after the
#           edit: the copy must hold the edit;
#   typing  an item every 0.3 s or so, 20 in all, kill -9 up to a second after the last: how
#           old the oldest edit the copy lacks is, which the one-second bound keeps near a
#           second.
# For each it prints how long after the key the copy held the edit.
#
# Usage: slow_disk_kill.sh QUINTREL [RUNS]
set -euo pipefail
quintrel=$(realpath "$1")
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tests/e2e/x_session.sh
source "$here/../../tests/e2e/x_session.sh"

scratch=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

cat >"$scratch/slow_fsync.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>
static void Wait(void) {
  const char* seconds = getenv("SLOW_FSYNC");
  usleep((useconds_t)((seconds ? atof(seconds) : 4.0) * 1e6));
}
int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  Wait();
  return real(fd);
}
int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  Wait();
  return real(fd);
}
C
cc -shared -fPIC -O2 -o "$scratch/slow_fsync.so" "$scratch/slow_fsync.c" -ldl

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  XDG_DATA_HOME=$scratch/data XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb SLOW_FSYNC=${SLOW_FSYNC:-4}
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
# A sanitizer build wants its runtime first; the shim only wraps two calls.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0:verify_asan_link_order=0
recovery=$XDG_STATE_HOME/Quintrel/recovery
menu=$scratch/menu.h
printf '#define CAPTION_LENGTH 20\n/*MENU  ST:2, PD:0, ID:1*/ "First", MENU_ITEM,\n' >"$menu"

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
# Whether a copy holds an item captioned $1 (a copy's item line is depth, style, caption and
# define, separated by tabs).
copy_holds() { grep -qsP "\t$1\t" "$recovery"/*.copy; }

start_editor() {
  rm -rf "$recovery"
  (cd "$scratch" && LD_PRELOAD=$scratch/slow_fsync.so exec "$quintrel" "$menu") \
    >"$scratch/quintrel.log" 2>&1 &
  app_pid=$!
  main=$(wait_window "$app_pid" 'menu.h' 30) || { cat "$scratch/quintrel.log"; exit 1; }
  focus_window "$main"
  xdotool mousemove --window "$main" 20 100 click 1
  press Home
  # Import itself writes the recent files and settings, which the slow disk makes seconds:
  # the cases start once the window takes keys again.
  add_item Ready
  poll 60 modified_title || fail "the editor took no key within a minute"
  sleep 1.5
}
modified_title() { [[ $(xdotool getwindowname "$main") == *"*"* ]]; }
kill_editor() {
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}
add_item() {
  press Insert F2
  type_text "$1"
  press Return F6
}

start_xvfb "$scratch"
for run in $(seq "$runs"); do
  # Export and the copy both wait on the disk.
  start_editor
  add_item "Fresh$run"
  key=$(now)
  press ctrl+s
  held=none
  until copy_holds "Fresh$run"; do
    [ "$(awk -v a="$key" -v b="$(now)" 'BEGIN { print (b - a > 2.75) }')" = 1 ] && break
    sleep 0.02
  done
  copy_holds "Fresh$run" && held=$(since "$key")
  sleep "$(awk -v a="$key" -v b="$(now)" 'BEGIN { d = 2.75 - (b - a); print (d > 0 ? d : 0) }')"
  kill_editor
  if copy_holds "Fresh$run"; then kept=yes; else kept=NO; fi
  echo "export run $run: copy held the edit ${held} s after the key; after kill -9 at 2.75 s: $kept"

  # Steady typing on the slow disk, the copy being flushed all along.
  start_editor
  declare -A typed=()
  for i in $(seq 20); do
    add_item "Step$i"
    typed[$i]=$(now)
    sleep 0.3
  done
  last=${typed[20]}
  # When the copy first holds the last edit, looked for until a kill at a random moment up
  # to 1.2 s after the last key.
  deadline=$(awk -v a="$last" -v r="$((RANDOM % 12))" 'BEGIN { printf "%.3f", a + r / 10 }')
  held=
  while [ "$(awk -v d="$deadline" -v b="$(now)" 'BEGIN { print (b < d) }')" = 1 ]; do
    [ -z "$held" ] && copy_holds Step20 && held=$(since "$last")
    sleep 0.02
  done
  end=$(now)
  kill_editor
  newest=0
  for i in $(seq 20); do copy_holds "Step$i" && newest=$i; done
  lost=0
  if [ "$newest" -lt 20 ]; then
    lost=$(awk -v a="${typed[$((newest + 1))]}" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
  fi
  echo "typing run $run: the copy held the last edit ${held:-not yet} s after its key;" \
    "kill -9 $(awk -v a="$last" -v b="$end" 'BEGIN { printf "%.2f", b - a }') s after it:" \
    "newest edit kept Step$newest of 20, oldest edit lost made $lost s before the kill"
  unset typed
done
