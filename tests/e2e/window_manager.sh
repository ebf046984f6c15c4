#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Under a real window manager (openbox): the window comes up maximised over the
# whole screen; restored, it stands at (441,204) with an outer size of 760 x 602
# and the board follows the new width; the frame's close command (Alt+F4) ends
# the program with exit code 0.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_under_window_manager

# The window spans the screen: sets WX WY WW WH FL FR FT FB.
maximised_width() {
  window_geometry "$main"
  frame_extents "$main"
  expect_eq "$((WW + FL + FR))" "$SCREEN_W" "outer width when maximised"
}

log "maximised at start"
wait_state "$main" maximised
eventually 30 maximised_width
log "frame extents l=$FL r=$FR t=$FT b=$FB; client ${WW}x$WH at ($WX,$WY)"
eventually 30 check_board "$main"

log "restored"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+F5
wait_state "$main" restored
# The frame settles in a few steps after restoring.
eventually 30 outer_is "$main" "441,204 760x602"
log "restored outer geometry: $(outer_geometry "$main")"
eventually 30 check_board "$main"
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
