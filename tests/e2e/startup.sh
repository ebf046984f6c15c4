#!/usr/bin/env bash
# Start-up as a player sees it: with too few pictures the shortfall box comes
# first and the main window only after it is closed; with a full deck the
# window comes straight up, maximised (under openbox), teal, with its icon, its
# menu bar and 36 cards.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display wm

MAIN_TITLE='^Zwikko  3\.0'
BOX_TITLE='^zwikko$'

# pictures | text of the box before the window ("" for none)
cases=(
  "5|Nur 5 von 18 Bildern gefunden"
  "0|Nur 0 von 18 Bildern gefunden"
  "18|"
)

check_main_window() {
  local main=$1 c r
  net_wm_state "$main" | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "window not maximised: $(net_wm_state "$main")"
  net_wm_state "$main" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "window not maximised: $(net_wm_state "$main")"
  xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window carries no 32 x 32 icon"
  locate_board "$main"
  expect_eq "$OUTER_W" "$SCREEN_W" "outer width of the maximised window"
  [ $((CY - WY)) -ge 10 ] || fail "no menu bar above the client area (client starts $((CY - WY)) px below the window's top)"
  [ "$(pixel $((WX + 5)) $((WY + 2)))" != "$TEAL" ] || fail "the menu bar is teal"
  expect_eq "$(screen_text "$WX" "$WY" 200 $((CY - WY)))" Spiel "the menu bar"
  expect_all_backs "after start-up"
  # The gap left of the first card and the space right of the captions are background.
  expect_eq "$(pixel $((CX + ORIGIN + 1)) $((CY + ORIGIN + 10)))" "$TEAL" "gap before the first card"
  expect_eq "$(pixel $((CX + WW - 3)) $((CY + WH / 2)))" "$TEAL" "background at the right edge"
}

box_reads() {
  local seen
  seen=$(box_text "$1")
  grep -qxF "$2" <<<"$seen" || fail "shortfall box with $count pictures reads '$seen', expected '$2'"
}

for entry in "${cases[@]}"; do
  IFS='|' read -r count text <<<"$entry"
  log "case: $count pictures"
  folder=$(make_folder "$count" "deck $count")
  start_program "$folder/zwikko"
  if [ -n "$text" ]; then
    box=$(wait_window "$BOX_TITLE")
    [ -z "$(find_window "$MAIN_TITLE")" ] || fail "main window is shown while the shortfall box is open"
    eventually 30 box_reads "$box" "$text"
    press_return_in "$box"
    wait_window_gone "$box"
  fi
  main=$(wait_window "$MAIN_TITLE")
  [ -z "$(find_window "$BOX_TITLE")" ] || fail "a box is open beside the main window with $count pictures"
  eventually 30 check_main_window "$main"
  kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
done
log "ok"
