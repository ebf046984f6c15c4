# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash disable=SC2034  # a library: its variables are read by the tests
# Sourced after session.sh: where the board of the main window lies on the
# screen, computed as the program does from the window's outer width, and what
# a card shows. Cells are "column row", 0..5 each. The layout is in the
# program's logical pixels, the screen in device pixels: RATIO (the program's
# QT_SCALE_FACTOR) device pixels to a logical one. The cells' positions
# (card_x, card_y and what uses them) need a whole number; locate_board takes
# any ratio.
RATIO=${RATIO:-1}

# Sets CX CY (client origin on the screen), OUTER_W, CELL, ORIGIN, PITCH (logical)
# for window $1, as the screen shows it now.
board_origin() {
  local y
  window_geometry "$1"
  frame_extents "$1"
  OUTER_W=$(awk -v w=$((WW + FL + FR)) -v r="$RATIO" 'BEGIN { printf "%d", w / r + 0.5 }')
  CELL=$(((OUTER_W - 200) / 9))
  ORIGIN=$((CELL / 2))
  PITCH=$((CELL + 12))
  CX=$WX
  shot
  # The client area begins below the menu bar: the first teal row at its left edge.
  for ((y = WY; y < WY + 120; y++)); do
    [ "$(pixel $((WX + 1)) "$y")" = "$TEAL" ] && { CY=$y; return; }
  done
  fail "no teal client area below the menu bar of window $1"
}

# board_origin, once the program has painted its client area.
locate_board() { EVERY=0.1 eventually 30 board_origin "$1"; }

# Under openbox: the program on a copy of the sample deck, started; sets main
# to its main window.
start_under_window_manager() {
  start_display wm
  local folder
  folder=$(make_folder 18)
  start_program "$folder/zwikko"
  main=$(wait_window '^Zwikko  3\.0')
}

# Checks the layout on the screen for window $1: cards (0,0), (5,5) and (5,0)
# where its outer width puts them, with the background in the gaps around them.
check_board() {
  local x y cell
  locate_board "$1"
  log "outer width $OUTER_W: card size $CELL, first card at client ($((ORIGIN + 4)),$((ORIGIN + 4)))"
  for cell in "0 0" "5 5" "5 0"; do
    set -- $cell
    x=$(card_x "$1") y=$(card_y "$2")
    expect_eq "$(pixel "$x" "$y")" "$BLACK" "corner of card ($1,$2) at width $OUTER_W"
    expect_eq "$(pixel $((x - 1)) $((y - 1)))" "$TEAL" "gap before card ($1,$2) at width $OUTER_W"
    expect_eq "$(pixel $((x + RATIO * (CELL + 8))) $((y + RATIO * CELL / 2)))" "$TEAL" \
      "gap after card ($1,$2) at width $OUTER_W"
  done
}

# Screen position of the top-left corner of a cell's card.
card_x() { echo $((CX + RATIO * (ORIGIN + $1 * PITCH + 4))); }
card_y() { echo $((CY + RATIO * (ORIGIN + $1 * PITCH + 4))); }

# What the last shot shows at a cell: face, back or empty.
card_state() {
  case "$(pixel $(($(card_x "$1") + 2 * RATIO)) $(($(card_y "$2") + 2 * RATIO)))" in
    "$WHITE") echo face ;;
    "$BLACK") echo back ;;
    "$TEAL") echo empty ;;
    *) echo "other:$(pixel $(($(card_x "$1") + 2 * RATIO)) $(($(card_y "$2") + 2 * RATIO)))" ;;
  esac
}

# Expects every cell of the last shot to show STATE ($1: face, back or empty);
# WHEN ($2) names the moment in messages.
expect_all_cells() {
  local c r
  for ((r = 0; r < 6; r++)); do
    for ((c = 0; c < 6; c++)); do
      expect_eq "$(card_state $c $r)" "$1" "cell ($c,$r) $2"
    done
  done
}

# Expects every cell to show a face-down card; WHEN names the moment in messages.
expect_all_backs() { expect_all_cells back "$1"; }

# Expects the screen to show the state at the cell now.
card_shows() {
  shot
  expect_eq "$(card_state "$1" "$2")" "$3" "cell ($1,$2)"
}

# Polls until the cell shows the state.
wait_card() { EVERY=0.05 eventually "${4:-30}" card_shows "$1" "$2" "$3"; }

# Presses the middle of a cell's card.
click_card() {
  click_at $(($(card_x "$1") + RATIO * (CELL / 2 + 4))) $(($(card_y "$2") + RATIO * (CELL / 2 + 4)))
}

# Presses the teal space below the board: resolves a turn, uncovers nothing.
click_beside_board() { click_at $((CX + RATIO * (ORIGIN + 2))) $((CY + RATIO * (ORIGIN + 6 * PITCH + 8))); }

face_signature() {
  signature $(($(card_x "$1") + 4 * RATIO)) $(($(card_y "$2") + 4 * RATIO)) $((RATIO * CELL)) $((RATIO * CELL))
}

# Uncovers cell "$1 $2", then every other face-down cell in turn until one shows
# the same face; leaves both face up (the turn unresolved) and sets PAIR_C PAIR_R.
# Each miss is resolved by a press beside the board. At most 35 tries.
find_partner() {
  local c=$1 r=$2 bc br first
  for ((br = 0; br < 6; br++)); do
    for ((bc = 0; bc < 6; bc++)); do
      [ "$bc $br" = "$c $r" ] && continue
      shot
      [ "$(card_state $bc $br)" = back ] || continue
      [ "$(card_state "$c" "$r")" = face ] || { click_card "$c" "$r"; wait_card "$c" "$r" face; }
      first=$(face_signature "$c" "$r")
      click_card $bc $br
      wait_card $bc $br face
      if [ "$(face_signature $bc $br)" = "$first" ]; then
        PAIR_C=$bc PAIR_R=$br
        return
      fi
      click_beside_board
      wait_card $bc $br back
    done
  done
  fail "no card matched the face of cell ($c,$r)"
}
