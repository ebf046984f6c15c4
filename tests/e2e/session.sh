# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash disable=SC2034  # a library: its variables are read by the tests
# Sourced by the end-to-end tests: a private X server (optionally with openbox),
# a scratch folder holding a copy of the program and its pictures, and the
# means to click the program and read its pixels back from the screen.
# Every wait is a poll with a deadline (eventually), every check that something
# does not happen a watch over a stated time once the program has shown what
# comes before (consistently); nothing relies on a fixed sleep alone. The
# deadlines are generous: the tests run in parallel, also under the sanitizers
# on slow machines, and a deadline only ever ends a test that fails.
set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUILD_DIR=${ZWIKKO_BUILD_DIR:?ZWIKKO_BUILD_DIR must name the build folder}
TEST_NAME=${TEST_NAME:-$(basename "$0" .sh)}
ARTIFACTS="$BUILD_DIR/tests/e2e/artifacts"
SCREEN_W=${SCREEN_W:-1280}
SCREEN_H=${SCREEN_H:-1024}
TEAL="0,128,128"
WHITE="255,255,255"
BLACK="0,0,0"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zwikko-e2e-XXXXXX")
SHOT="$E2E_WORK/shot.rgb"
XVFB_PID="" WM_PID="" APP_PID=""

log() { [ -n "${E2E_TRYING:-}" ] || echo "[$TEST_NAME] $*" >&2; }

# Prints the message, keeps a screenshot of the moment in $ARTIFACTS, fails.
# Within a try of eventually it only ends the try.
fail() {
  [ -z "${E2E_TRYING:-}" ] || exit 1
  log "FAIL: $*"
  if [ -n "${DISPLAY:-}" ] && mkdir -p "$ARTIFACTS" 2>/dev/null; then
    import -window root "$ARTIFACTS/$TEST_NAME-failure.png" 2>/dev/null &&
      log "screen kept in $ARTIFACTS/$TEST_NAME-failure.png"
  fi
  [ -s "$E2E_WORK/program.log" ] && log "program output:" && sed 's/^/  | /' "$E2E_WORK/program.log" >&2
  exit 1
}

# Exit code 77: CTest reports the test as skipped.
require_tools() {
  local t
  for t in "$@"; do command -v "$t" >/dev/null || { log "SKIP: $t is not installed"; exit 77; }; done
}

# Ends what the test started and removes its files; keeps the test's exit status.
cleanup() {
  local status=$? pid
  set +e
  for pid in "$APP_PID" "$WM_PID" "$XVFB_PID"; do
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null; fi
  done
  chmod -R u+w "$E2E_WORK" 2>/dev/null
  rm -rf "$E2E_WORK"
  exit "$status"
}
trap cleanup EXIT
# Stopped from outside (Ctrl+C, a timeout's TERM): cleaned up all the same.
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Starts Xvfb on a display number it picks itself (free even under ctest -j),
# and with "wm" openbox with our key bindings. Exports DISPLAY.
start_display() {
  require_tools Xvfb xdotool xprop xwininfo import convert
  local fd_file="$E2E_WORK/display"
  Xvfb -displayfd 5 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset 5>"$fd_file" \
    >"$E2E_WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  EVERY=0.05 eventually 60 server_started "$fd_file"
  DISPLAY=":$(head -n1 "$fd_file")"
  export DISPLAY
  if [ "${1:-}" = wm ]; then
    require_tools openbox
    openbox --config-file "$E2E_DIR/openbox-rc.xml" >"$E2E_WORK/openbox.log" 2>&1 &
    WM_PID=$!
    EVERY=0.05 eventually 60 window_manager_started
  fi
}
server_started() { [ -s "$1" ] || fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"; }
window_manager_started() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"
}

# A scratch folder with a copy of the program and the first n sample pictures.
make_folder() {
  local n=$1 folder="$E2E_WORK/${2:-Meine Bilder}" pictures
  mkdir -p "$folder"
  [ -x "$BUILD_DIR/zwikko" ] || fail "no program at $BUILD_DIR/zwikko; build the zwikko target"
  cp "$BUILD_DIR/zwikko" "$folder/zwikko"
  mapfile -t pictures < <(find "$BUILD_DIR" -maxdepth 1 -name '*.jpg' | sort)
  [ ${#pictures[@]} -ge "$n" ] || fail "the sample deck has ${#pictures[@]} pictures, $n needed"
  [ "$n" -eq 0 ] || cp "${pictures[@]:0:$n}" "$folder/"
  echo "$folder"
}

# Starts the program (with any arguments) from another current folder: it
# must find its pictures itself.
start_program() {
  (cd "$E2E_WORK" && exec "$@" >"$E2E_WORK/program.log" 2>&1) &
  APP_PID=$!
}

# Waits for the program to end and sets EXIT_CODE. Runs in the test's own shell
# (not in $(...)): only the parent can collect the program's exit code.
# Polled here rather than by eventually: once collected, the program's process
# id is free, and the repeated run of a passed check could meet another process
# under it.
wait_exit() {
  local deadline=$((SECONDS + ${1:-60}))
  while program_running; do
    [ $SECONDS -lt $deadline ] || fail "the program did not end within ${1:-60} s"
    sleep 0.05
  done
  EXIT_CODE=0
  wait "$APP_PID" || EXIT_CODE=$?
  APP_PID=""
}

# The id of the visible window whose title matches the regex (case ignored).
find_window() {
  { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | sed -n 1p
}

# Prints the id of the first visible window titled as the regex. Polled here
# rather than by eventually: a window shown for a moment (a progress window)
# is found when it is there, not looked for again.
wait_window() {
  local deadline=$((SECONDS + ${2:-60})) id
  while :; do
    id=$(find_window "$1")
    [ -n "$id" ] && { echo "$id"; return; }
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while waiting for window '$1'"
    [ $SECONDS -lt $deadline ] || fail "no window titled '$1' within ${2:-60} s"
    sleep 0.1
  done
}

# The window's client geometry on the screen: sets WX WY WW WH.
window_geometry() {
  eval "$(xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {print "WX=" $NF} /Absolute upper-left Y/ {print "WY=" $NF}
    /^ *Width:/ {print "WW=" $NF} /^ *Height:/ {print "WH=" $NF}')"
}

# Expects window $1's client area to measure $2 ("WxH"); sets WX WY WW WH.
client_size() {
  window_geometry "$1"
  expect_eq "${WW}x$WH" "$2" "client size of window $1"
}

# The window's frame extents from the window manager: sets FL FR FT FB (0 without one).
frame_extents() {
  local e
  e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ' || true)
  IFS=, read -r FL FR FT FB <<<"${e:-0,0,0,0}"
}

# The id of the program's visible drop-down menu (an override-redirect window).
find_popup() {
  local w
  for w in $(xdotool search --onlyvisible --class zwikko 2>/dev/null || true); do
    if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
      echo "$w"
      return
    fi
  done
}

net_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

# Expects the program's drop-down menu open.
menu_open() { [ -n "$(find_popup)" ] || fail "no drop-down menu is open"; }

# Waits until window $1 is maximised (both ways) or restored ($2).
wait_state() { EVERY=0.1 eventually 30 window_state "$1" "$2"; }
window_state() {
  if [ "$2" = maximised ]; then
    net_wm_state "$1" | grep -q MAXIMIZED_HORZ && net_wm_state "$1" | grep -q MAXIMIZED_VERT && return
  else
    net_wm_state "$1" | grep -q MAXIMIZED || return 0
  fi
  fail "window not $2: $(net_wm_state "$1")"
}

# The outer geometry of window $1, frame included, as "x,y wxh".
outer_geometry() {
  window_geometry "$1"
  frame_extents "$1"
  echo "$((WX - FL)),$((WY - FT)) $((WW + FL + FR))x$((WH + FT + FB))"
}

# Expects window $1's outer geometry to be $2 ("x,y wxh").
outer_is() { expect_eq "$(outer_geometry "$1")" "$2" "outer geometry of window $1"; }

# Expects window $1's client area at $2 ("x,y" on the screen); sets WX WY WW WH.
client_at() {
  window_geometry "$1"
  expect_eq "$WX,$WY" "$2" "client position of window $1"
}

# Seconds since $1, a value of $EPOCHREALTIME, to the millisecond.
seconds_since() { awk -v t="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.3f", now - t }'; }

# Sleeps until $2 seconds have passed since $1 (a value of $EPOCHREALTIME).
sleep_until() {
  local left
  left=$(awk -v t="$1" -v at="$2" -v now="$EPOCHREALTIME" 'BEGIN { d = t + at - now; print (d > 0 ? d : 0) }')
  sleep "$left"
}

shot() { import -window root -depth 8 "rgb:$SHOT" 2>/dev/null || fail "screenshot failed"; }

# "r,g,b" of a screen pixel in the last shot.
pixel() {
  od -An -tu1 -j $((($2 * SCREEN_W + $1) * 3)) -N3 "$SHOT" | awk '{print $1 "," $2 "," $3}'
}

# A signature of a screen rectangle w x h at (x, y) in the last shot.
signature() {
  convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" -crop "$3x$4+$1+$2" +repage \
    -format '%#' info:
}

# Polls the screen until the pixel at (x, y) has the colour; fails after the deadline.
wait_pixel() { EVERY=0.05 eventually "${4:-30}" pixel_is "$1" "$2" "$3" "${5:-}"; }
pixel_is() {
  shot
  [ "$(pixel "$1" "$2")" = "$3" ] || fail "pixel ($1,$2) is $(pixel "$1" "$2"), expected $3 $4"
}

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# The text lines of a screen rectangle w x h at (x, y), read by OCR at four times the size.
screen_text() {
  require_tools tesseract
  import -window root -crop "$3x$4+$1+$2" +repage "$E2E_WORK/text.png" 2>/dev/null || fail "screenshot failed"
  # A window's own border line confuses the OCR: shaved off, white margin added.
  convert "$E2E_WORK/text.png" -shave 2x2 -bordercolor white -border 10 -colorspace Gray \
    -resize 400% "$E2E_WORK/text-large.png"
  tesseract "$E2E_WORK/text-large.png" - --psm 6 2>/dev/null | sed '/^[[:space:]]*$/d'
}

# The text lines of a window (a message box, a drop-down menu).
box_text() {
  local WX WY WW WH
  window_geometry "$1"
  screen_text "$WX" "$WY" "$WW" "$WH"
}

# Closes a box with its default button.
press_return_in() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers Return
}

wait_window_gone() { EVERY=0.05 eventually "${2:-30}" window_gone "$1" "${2:-30}"; }
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || fail "window $1 still shown after $2 s"; }

expect_eq() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }

# eventually SECONDS CHECK ARGS...: for what the screen shows only once the
# program has caught up (a repaint after a resize, a box's text). Tries CHECK
# quietly in a subshell until it passes or the seconds are up, then runs it once
# more in the test's own shell: that run counts, reports, and sets CHECK's
# variables. Tries every 0.2 s, or every $EVERY seconds.
eventually() {
  local deadline=$((SECONDS + $1)) rc
  shift
  while :; do
    set +e
    (
      set -e
      E2E_TRYING=1
      "$@"
    ) >/dev/null 2>&1
    rc=$?
    set -e
    [ "$rc" -ne 0 ] && [ $SECONDS -lt $deadline ] || break
    sleep "${EVERY:-0.2}"
  done
  "$@"
}

# Whether the program started last is still running. An ended program stays
# a zombie until collected: its state letter is Z.
program_running() {
  [ -n "$APP_PID" ] && [ -e "/proc/$APP_PID" ] &&
    [ "$(awk '{print $3}' "/proc/$APP_PID/stat" 2>/dev/null)" != Z ]
}

# consistently SECONDS CHECK ARGS...: for what must not happen (an error box, a
# window that moves, the program ending). Call it once the program has shown
# what comes before (its window painted, a box's text read): a check that runs
# before the program got that far proves nothing. Runs CHECK in a subshell
# every 0.1 s (or $EVERY) for the seconds given, the program running before
# and after each run; fails at the first run that does not hold.
consistently() {
  local start=$EPOCHREALTIME seconds=$1 end rc
  end=$(awk -v now="$start" -v s="$1" 'BEGIN { printf "%.6f", now + s }')
  shift
  program_running || fail "the program is not running, so '$*' cannot be watched"
  while :; do
    set +e
    (
      set -e
      "$@"
    )
    rc=$?
    set -e
    [ "$rc" -eq 0 ] || fail "'$*' held for $(seconds_since "$start") s of $seconds"
    program_running || { wait_exit; fail "the program ended (exit code $EXIT_CODE) while '$*' was watched"; }
    awk -v now="$EPOCHREALTIME" -v end="$end" 'BEGIN { exit !(now < end) }' || return 0
    sleep "${EVERY:-0.1}"
  done
}

# Fails if a visible window's title matches the regex.
no_window() { [ -z "$(find_window "$1")" ] || fail "a window titled '$1' is shown"; }
