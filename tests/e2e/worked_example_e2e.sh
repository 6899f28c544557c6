#!/usr/bin/env bash
# End to end on a real X display: starts the built editor under Xvfb and, with real key presses
# and mouse clicks only, builds the worked example menu, exports it through File > Export As
# and the save dialog, compares the file with the fixture, starts a new menu, imports the file
# through File > Import and the open dialog, exports again with Ctrl+S and checks that the
# bytes are unchanged, then exits with Ctrl+Q, which must close the window without a question.
# A screenshot of the window with the imported menu is kept.
#
# Usage: worked_example_e2e.sh QUINTREL FIXTURE SCREENSHOT.png
set -euo pipefail
quintrel=$(realpath "$1") fixture=$(realpath "$2") screenshot=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
source "$here/x_session.sh"

for tool in Xvfb xdotool xprop import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./test.sh installs it)"
done

scratch=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The program keeps settings and recent files, and Qt's dialogs their state: all of it goes
# to the scratch folder, never to the user's home.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Qt's own widgets on the private display, whatever desktop the test is started from: no
# platform theme (it could swap in a desktop's file dialogs), no style override, no session.
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

start_xvfb "$scratch"
started=$SECONDS

(cd "$scratch" && exec "$quintrel") >"$scratch/quintrel.log" 2>&1 &
app_pid=$!
title_base='Quintrel General'
main=$(wait_window "$app_pid" "$title_base" 20) || { cat "$scratch/quintrel.log"; exit 1; }
echo "window $main is up after $((SECONDS - started)) s"

# The window shows the application icon: the 256 px PNG, as the icon property's first entry.
# It is set once the window has first been painted, so it may come a moment after the window.
for _ in $(seq 50); do
  icon=$(xprop -id "$main" -notype -f _NET_WM_ICON 32c _NET_WM_ICON)
  [[ $icon == "_NET_WM_ICON = 256, 256, "* ]] && break
  sleep 0.1
done
[[ $icon == "_NET_WM_ICON = 256, 256, "* ]] || fail "the window has no 256 px icon: ${icon:0:60}"

focus_window "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"  # WIDTH, HEIGHT of the window

# A click in the tree view below its rows (at the start only the root has one; the Problems
# panel lies under the tree): the tree takes the keyboard focus, and nothing is selected until
# a key picks a row. The property panel keeps Insert and Ctrl+Insert for itself, so the
# commands that add items are given with the focus in the tree, as a user does.
focus_tree() {
  xdotool mousemove --window "$main" 20 $((HEIGHT / 3)) click 1
}

# Fills the selected item's properties as a keyboard user does: F2 in the tree opens its
# caption with the text selected, so typing replaces it; Tab goes on to the Style value, where
# typing replaces it too; Down goes to Define, which F2 opens; F6 goes back to the tree. An
# empty value is skipped. The arrow keys must change no value on the way.
edit_item() {
  local caption=$1 style=$2 define=$3
  press F2
  type_text "$caption"
  press Tab
  if [ -n "$style" ]; then
    type_text "$style"
    press Return
  fi
  press Down
  if [ -n "$define" ]; then
    press F2
    type_text "$define"
    press Return
  fi
  press F6
}

# The caption width: F6 from the tree to the root's first value, typed over.
focus_tree
press Home F6
type_text 8
press Return F6

press Insert;       edit_item File  MENU_SUMITEM   file
press ctrl+Insert;  edit_item Open  ""             ""
press Insert;       edit_item Exit  ""             exit
press Left Insert;  edit_item Sound MENU_CHECK     ""
press Insert;       edit_item Mode  MENU_RADIOMENU ""
press ctrl+Insert;  edit_item Fast  MENU_RADIO     ""
press Insert;       edit_item Slow  MENU_RADIO     ""

# Waits for the "Export Success" box, answers it, and gives the focus back to the window.
confirm_export() {
  local box
  box=$(wait_window "$app_pid" '^Quintrel$')
  focus_window "$box"
  press Return
  wait_window_gone "$app_pid" '^Quintrel$'
  focus_window "$main"
}

# Types a full path into the file dialog titled $1 and accepts it; the focus goes back to the
# window.
answer_file_dialog() {
  local dialog
  dialog=$(wait_window "$app_pid" "^$1\$")
  focus_window "$dialog"
  press ctrl+a
  type_text "$2"
  press Return
  wait_window_gone "$app_pid" "^$1\$"
  focus_window "$main"
}

# The window title names the file and whether it has unexported changes.
title_is() { [ "$(xdotool getwindowname "$main")" = "$1" ]; }
wait_title() {
  poll 10 title_is "$1" || fail "window title is '$(xdotool getwindowname "$main")', expected '$1'"
}

exported=$scratch/files/menu.h
mkdir -p "$scratch/files"

# File > Export As, by its access key.
press alt+f a
answer_file_dialog 'Save As' "$exported"
confirm_export
wait_title "menu.h - $title_base"
cmp "$fixture" "$exported" || {
  diff -u "$fixture" "$exported" || true
  fail "the exported worked example differs from the fixture"
}
echo "export matches the fixture after $((SECONDS - started)) s"

# New empties the document, so that only a real import can bring the menu back.
press ctrl+n
wait_title "$title_base"

# File > Import (one down from New).
press alt+f Down Return
answer_file_dialog 'Open' "$exported"
wait_title "menu.h - $title_base"

# Ctrl+S exports to the imported file. Moved away first, the editor says it is gone before
# it writes it anew (Return: Export).
mv "$exported" "$scratch/files/first-export.h"
press ctrl+s
gone_box=$(wait_window "$app_pid" '^Quintrel$')
focus_window "$gone_box"
press Return
box_gone() { ! windows_of "$app_pid" '^Quintrel$' | grep -qx "$gone_box"; }
poll 10 box_gone || fail "the question about the gone file stayed open"
confirm_export
[ -f "$exported" ] || fail "Export wrote no file"
cmp "$scratch/files/first-export.h" "$exported" || {
  diff -u "$scratch/files/first-export.h" "$exported" || true
  fail "importing and exporting again changed the file"
}
echo "re-export unchanged after $((SECONDS - started)) s"

# The screenshot: the imported menu fully expanded, File selected.
focus_tree
press Home asterisk Down
mkdir -p "$(dirname "$screenshot")"
screenshot_window "$main" "$screenshot" "$scratch"
echo "screenshot: $screenshot"

# Exit. Everything is exported, so the window closes without asking; a box that shows up
# instead is a question it should not have asked.
press ctrl+q
closed() { ! kill -0 "$app_pid" 2>/dev/null; }
asked() { [ -n "$(windows_of "$app_pid" '^Quintrel$')" ]; }
closed_or_asked() { closed || asked; }
poll 20 closed_or_asked || fail "the window did not close after Ctrl+Q"
if ! closed; then
  fail "closing asked a question: $(visible_titles "$app_pid")"
fi
status=0
wait "$app_pid" || status=$?
app_pid=
if [ $status -ne 0 ]; then
  cat "$scratch/quintrel.log"
  fail "the program exited with status $status"
fi
echo "ok: worked example built, exported, imported and exported again in $((SECONDS - started)) s"
