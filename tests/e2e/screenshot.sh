#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes docs/zwikko.png: the program with the sample deck under openbox, in the
# middle of a game (pairs won, two cards face up). Needs a built zwikko and deck:
#   ZWIKKO_BUILD_DIR=build tests/e2e/screenshot.sh [out.png]
here=$(cd "$(dirname "$0")" && pwd)
out=$(readlink -f "${1:-$here/../../docs/zwikko.png}")
export ZWIKKO_BUILD_DIR=${ZWIKKO_BUILD_DIR:-$here/../../build}
export SCREEN_W=1024 SCREEN_H=768 TEST_NAME=screenshot
source "$here/session.sh"
source "$E2E_DIR/board.sh"
start_display wm

folder=$(make_folder 18)
start_program "$folder/zwikko"
main=$(wait_window '^Zwikko  3\.0')
sleep 0.5
locate_board "$main"

# The face-down cells, one "column row" a line.
backs() {
  local c r
  shot
  for ((r = 0; r < 6; r++)); do for ((c = 0; c < 6; c++)); do
    [ "$(card_state $c $r)" != back ] || echo "$c $r"
  done; done
}
# Three pairs won, found from the first face-down cards; then two cards face up.
for _ in 1 2 3; do
  cell=$(backs | sed -n 1p)
  find_partner $cell
  click_beside_board
  wait_card $cell empty
done
for cell in "$(backs | sed -n 14p)" "$(backs | tail -n 6 | sed -n 1p)"; do
  click_card $cell
  wait_card $cell face
done
xdotool mousemove $((SCREEN_W - 5)) $((SCREEN_H - 5))
sleep 0.3

window_geometry "$main"
frame_extents "$main"
import -window root -crop "$((WW + FL + FR))x$((WH + FT + FB))+$((WX - FL))+$((WY - FT))" +repage \
  -strip "$out"
log "wrote $out"
