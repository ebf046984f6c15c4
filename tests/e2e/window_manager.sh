#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Under a real window manager (openbox): the window comes up maximised over the
# whole screen; restored, it stands at (441,204) with an outer size of 760 x 602
# and the board follows the new width; the frame's close command (Alt+F4) ends
# the program with exit code 0.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display wm

folder=$(make_folder 18)
start_program "$folder/zwikko"
main=$(wait_window '^Zwikko  3\.0')

wait_state() {
  local deadline=$((SECONDS + 30))
  while :; do
    if [ "$1" = maximised ]; then
      net_wm_state "$main" | grep -q MAXIMIZED_HORZ && net_wm_state "$main" | grep -q MAXIMIZED_VERT && return
    else
      net_wm_state "$main" | grep -q MAXIMIZED || return 0
    fi
    [ $SECONDS -lt $deadline ] || fail "window not $1: $(net_wm_state "$main")"
    sleep 0.1
  done
}

# Checks the layout on the screen: card (0,0) and (5,5) where the outer width puts them.
check_board() {
  local x y
  locate_board "$main"
  log "outer width $OUTER_W: card size $CELL, first card at client ($((ORIGIN + 4)),$((ORIGIN + 4)))"
  for cell in "0 0" "5 5" "5 0"; do
    set -- $cell
    x=$(card_x "$1") y=$(card_y "$2")
    expect_eq "$(pixel "$x" "$y")" "$BLACK" "corner of card ($1,$2) at width $OUTER_W"
    expect_eq "$(pixel $((x - 1)) $((y - 1)))" "$TEAL" "gap before card ($1,$2) at width $OUTER_W"
    expect_eq "$(pixel $((x + CELL + 8)) $((y + CELL / 2)))" "$TEAL" "gap after card ($1,$2) at width $OUTER_W"
  done
}

# The window spans the screen: sets WX WY WW WH FL FR FT FB.
maximised_width() {
  window_geometry "$main"
  frame_extents "$main"
  expect_eq "$((WW + FL + FR))" "$SCREEN_W" "outer width when maximised"
}

log "maximised at start"
wait_state maximised
eventually 30 maximised_width
log "frame extents l=$FL r=$FR t=$FT b=$FB; client ${WW}x$WH at ($WX,$WY)"
eventually 30 check_board

log "restored"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+F5
wait_state restored
# The frame settles in a few steps after restoring: poll until it stands as
# asked for, and report the last geometry seen if it never does.
outer_geometry() {
  window_geometry "$main"
  frame_extents "$main"
  echo "$((WX - FL)),$((WY - FT)) $((WW + FL + FR))x$((WH + FT + FB))"
}
deadline=$((SECONDS + 30))
while outer=$(outer_geometry); [ "$outer" != "441,204 760x602" ]; do
  [ $SECONDS -lt $deadline ] || break
  sleep 0.1
done
log "restored outer geometry: $outer"
expect_eq "$outer" "441,204 760x602" "outer geometry when restored"
eventually 30 check_board
expect_eq "$CELL" 62 "card size at outer width 760"
# Right of the restored board, where the maximised layout had cards: background.
expect_eq "$(pixel $((CX + ORIGIN + 6 * PITCH + 2)) $((CY + ORIGIN + 3 * PITCH + 10)))" "$TEAL" \
  "right of the restored board"

log "a press on the restored board turns the card it hits"
click_card 3 2
wait_card 3 2 face

log "Alt+F4 ends the program with exit code 0"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_exit
expect_eq "$EXIT_CODE" 0 "exit code after closing the window"
log "ok"
