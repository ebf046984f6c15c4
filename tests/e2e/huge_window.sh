#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A window made 32000 x 32000 pixels costs no more than one the size of the
# screen: under an address-space limit of 2 GB (a surface of the whole window
# would take 4 GB) the program shows no error box and does not crash; made
# small again, it shows the board and plays on, and "Ende" ends it with exit
# code 0. No window manager: the window takes whatever size it is given.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display

folder=$(make_folder 18)
limit_kb=2000000
if [ -n "${ASAN_OPTIONS:-}" ] || ldd "$folder/zwikko" 2>/dev/null | grep -q libasan; then
  # The address sanitizer reserves far more address space than any such limit.
  log "sanitized program: no address-space limit, the resident size is checked alone"
  start_program "$folder/zwikko"
else
  (ulimit -v "$limit_kb" && cd "$E2E_WORK" && exec "$folder/zwikko" >"$E2E_WORK/program.log" 2>&1) &
  APP_PID=$!
fi
main=$(wait_window '^Zwikko  3\.0')
eventually 30 check_board "$main"

resident_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$APP_PID/status"; }
before=$(resident_kb)
log "resize to 32000 x 32000"
xdotool windowsize "$main" 32000 32000
eventually 30 client_size "$main" 32000x32000
# The screen shows no change at this size to wait for: watched for a second
# once the window has it, the program runs on without an error box.
consistently 1 no_window '^zwikko$'
after=$(resident_kb)
log "resident size ${before} kB before, ${after} kB at 32000 x 32000"
[ $((after - before)) -lt 65536 ] || fail "the resident size grew by $((after - before)) kB"

log "small again: the board plays on"
xdotool windowsize "$main" 900 700
eventually 30 check_board "$main"
expect_eq "$OUTER_W" 900 "outer width (no frame)"
click_card 4 1
wait_card 4 1 face

log "\"Ende\" ends the program"
click_at $((WX + 18)) $(((WY + CY) / 2))
eventually 30 menu_open
xdotool key Down Down Return
wait_exit
expect_eq "$EXIT_CODE" 0 "exit code after \"Ende\""
log "ok"
