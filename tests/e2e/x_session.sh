# Helpers for driving a program on a private X display with real input events (XTEST, through
# xdotool). Sourced by the end-to-end tests. Every wait polls with a deadline; nothing waits a
# fixed time and hopes.
#
# The display has no window manager, so the helpers do the one thing a window manager would:
# give the keyboard focus to a window when it appears (focus_window).

E2E_POLL=0.05  # seconds between two looks

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs "$@" until it succeeds, for at most $1 seconds; returns 1 on time-out.
poll() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep "$E2E_POLL"
  done
}

# Starts Xvfb on a display number it picks itself, and exports DISPLAY. Sets XVFB_PID.
# Xvfb writes the number to a pipe once it accepts clients, so the read is the wait. Without
# -noreset the server starts over when its last client leaves, as a killed program does, and
# a program started during that refuses to run for want of a display.
start_xvfb() {
  local scratch=$1
  local pipe=$scratch/xvfb.display
  mkfifo "$pipe"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$pipe" >"$scratch/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number
  read -r -t 20 number <"$pipe" || { cat "$scratch/xvfb.log" >&2; fail "Xvfb did not start"; }
  export DISPLAY=:$number
}

# The visible windows of process $1 whose title matches the regular expression $2.
windows_of() {
  xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null
}

# Prints the one visible window of process $1 titled by regular expression $2 once it is
# there, waiting up to $3 seconds (default 10); fails when none comes.
wait_window() {
  local pid=$1 title=$2 limit=${3:-10}
  poll "$limit" _window_there "$pid" "$title" ||
    fail "no window titled /$title/ within ${limit} s; visible: $(visible_titles "$pid")"
  windows_of "$pid" "$title" | head -n 1
}
_window_there() { [ -n "$(windows_of "$1" "$2")" ]; }

# Waits until no visible window of process $1 matches $2.
wait_window_gone() {
  local pid=$1 title=$2 limit=${3:-10}
  poll "$limit" _window_gone "$pid" "$title" ||
    fail "window /$title/ still open after ${limit} s"
}
_window_gone() { [ -z "$(windows_of "$1" "$2")" ]; }

# The titles of the visible windows of process $1, for messages.
visible_titles() {
  local w titles=()
  for w in $(windows_of "$1" '.*'); do titles+=("'$(xdotool getwindowname "$w")'"); done
  echo "${titles[*]:-none}"
}

# Gives window $1 the keyboard focus and waits until the server says it has it. The request
# is repeated while it has not taken: a window that has only just been mapped can refuse it.
focus_window() {
  poll 5 _take_focus "$1" ||
    fail "window $1 did not get the focus; it is on $(xdotool getwindowfocus 2>&1)"
}
_take_focus() {
  xdotool windowfocus "$1" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Real key presses to the focused window: key names as xdotool knows them (ctrl+s, F2, ...).
press() {
  xdotool key --clearmodifiers --delay 20 "$@"
}

# Types text key by key into the focused window.
type_text() {
  xdotool type --clearmodifiers --delay 15 -- "$1"
}

# Saves a PNG of window $1 to $2 once its pixels have stopped changing (two captures in a
# row agree), so that keys sent just before have been drawn. The captures go to folder $3.
screenshot_window() {
  local window=$1 png=$2 raw=$3/window.pixels
  : >"$raw.previous"
  poll 10 _window_settled "$window" "$raw" || fail "window $window kept changing"
  rm -f "$raw" "$raw.previous"
  import -window "$window" "$png" || fail "could not take a screenshot of window $window"
}
_window_settled() {
  import -window "$1" -depth 8 "rgba:$2" || return 1
  cmp -s "$2" "$2.previous" && return 0
  mv "$2" "$2.previous"
  return 1
}
