#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# On a 1920 x 1080 screen under openbox, maximised: "zwikko --fit" shows all 36
# cards, the board ending inside the client area and centred in the width its
# layout leaves unused, and a whole game is played with the mouse to the empty
# board, the stacks of won pairs whole on the screen. The plain start keeps the layout of the width alone: its
# sixth row lies below the edge of the screen.
SCREEN_W=1920 SCREEN_H=1080
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display wm
folder=$(make_folder 18)
# The left edge of the grid: that of the plain layout, or of the fitted one
# once fitted_layout has set ORIGIN_X.
card_x() { echo $((CX + RATIO * (${ORIGIN_X:-$ORIGIN} + $1 * PITCH + 4))); }

log "the plain start: the layout follows the width, row 6 is cut off"
start_program "$folder/zwikko"
main=$(wait_window '^Zwikko  3\.0')
wait_state "$main" maximised
plain_board() {
  locate_board "$1"
  expect_eq "$(pixel "$(card_x 5)" "$(card_y 0)")" "$BLACK" "corner of card (5,0)"
  expect_eq "$(pixel "$(card_x 0)" "$(card_y 4)")" "$BLACK" "corner of card (0,4)"
}
eventually 30 plain_board "$main"
bottom=$((WY + WH))
expect_eq "$CELL" 191 "card size of the plain start"
[ "$(card_y 4)" -lt "$bottom" ] || fail "row 5 is not on the screen at all"
[ "$(card_y 5)" -ge "$bottom" ] || fail "row 6 begins at $(card_y 5), above the screen's edge at $bottom"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_exit

log "zwikko --fit: the whole board"
start_program "$folder/zwikko" --fit
main=$(wait_window '^Zwikko  3\.0')
wait_state "$main" maximised
# The layout of the widest window whose board and tallest stack (18 pairs)
# end inside the client area.
fitted_layout() {
  local cell
  locate_board "$1"
  CLIENT_H=$((WY + WH - CY))
  for ((cell = CELL; ; cell--)); do
    [ $((cell / 2 + 6 * (cell + 12))) -le "$CLIENT_H" ] &&
      [ $((cell / 2 + 4 + cell / 4 + 17 * cell / 4 + cell + 8)) -le "$CLIENT_H" ] && break
  done
  # Shifted right by half the width the fitted layout (200 + 9 x cell + 8 at its widest) leaves.
  CELL=$cell ORIGIN=$((cell / 2)) PITCH=$((cell + 12))
  ORIGIN_X=$((ORIGIN + (OUTER_W - (200 + 9 * cell + 8)) / 2))
  local x y c
  for c in "0 0" "5 5" "5 0" "0 5"; do
    set -- $c
    x=$(card_x "$1") y=$(card_y "$2")
    expect_eq "$(pixel "$x" "$y")" "$BLACK" "corner of card ($1,$2)"
    expect_eq "$(pixel $((x - 1)) $((y - 1)))" "$TEAL" "gap before card ($1,$2)"
    expect_eq "$(pixel $((x + CELL + 7)) $((y + CELL + 7)))" "$BLACK" "last pixel of card ($1,$2)"
    expect_eq "$(pixel $((x + CELL + 8)) $((y + CELL / 2)))" "$TEAL" "gap after card ($1,$2)"
  done
}
eventually 30 fitted_layout "$main"
log "client height $CLIENT_H: card size $CELL, board bottom $((ORIGIN + 6 * PITCH)), grid from x $ORIGIN_X"
[ $((ORIGIN_X - ORIGIN)) -gt 100 ] || fail "the fitted board is shifted by $((ORIGIN_X - ORIGIN)) only"
[ "$CELL" -lt 191 ] || fail "the fitted card size $CELL is not below the width's 191"
[ $((ORIGIN + 6 * PITCH)) -le "$CLIENT_H" ] || fail "the board ends below the client area"
shot
expect_all_backs "at the start with --fit"
# Teal left of the shifted board, and right of the captions' columns.
expect_eq "$(pixel $((CX + ORIGIN_X - 1)) $(card_y 3))" "$TEAL" "left of the board"
expect_eq "$(pixel $((CX + ORIGIN + 4)) $(card_y 3))" "$TEAL" "where the plain layout's first card begins"
expect_eq "$(pixel $((CX + ORIGIN_X + 8 * PITCH + 4)) $(card_y 3))" "$TEAL" "right of the board"

# A press in the caption column's gap: it resolves a turn and uncovers nothing.
resolve_turn() { click_at $((CX + ORIGIN_X + 6 * PITCH + 1)) $((CY + ORIGIN + 1)); }

# The game, played from memory: every face seen is remembered by its signature.
declare -A face_of=() # "c r" -> signature, for cells still on the board
declare -a won=(0 0)
player=0
uncover() {
  click_card "$1" "$2"
  wait_card "$1" "$2" face
  face_of["$1 $2"]=$(face_signature "$1" "$2")
}
# Sets KNOWN_A and KNOWN_B to two remembered cells of one face, or fails quietly.
known_pair() {
  local a b
  for a in "${!face_of[@]}"; do
    for b in "${!face_of[@]}"; do
      if [ "$a" != "$b" ] && [ "${face_of[$a]}" = "${face_of[$b]}" ]; then
        KNOWN_A=$a KNOWN_B=$b
        return 0
      fi
    done
  done
  return 1
}
# The partner of cell "$1" among the remembered ones, or nothing.
partner_of() {
  local b
  for b in "${!face_of[@]}"; do
    [ "$b" != "$1" ] && [ "${face_of[$b]}" = "${face_of[$1]}" ] && { echo "$b"; return; }
  done
  true
}
# The first face-down cell whose face is not remembered.
unseen_cell() {
  local c r
  for ((r = 0; r < 6; r++)); do
    for ((c = 0; c < 6; c++)); do
      [ -z "${face_of["$c $r"]+x}" ] && [ "$(card_state $c $r)" = back ] && { echo "$c $r"; return; }
    done
  done
}
pairs=0 turns=0
while [ $pairs -lt 18 ]; do
  turns=$((turns + 1))
  [ $turns -le 60 ] || fail "no end after 60 turns"
  shot
  if known_pair; then
    first=$KNOWN_A second=$KNOWN_B
    uncover $first
    uncover $second
  else
    first=$(unseen_cell)
    [ -n "$first" ] || fail "no face-down card left to uncover with $pairs pairs won"
    uncover $first
    second=$(partner_of "$first")
    [ -n "$second" ] || second=$(unseen_cell)
    uncover $second
  fi
  resolve_turn
  if [ "${face_of[$first]}" = "${face_of[$second]}" ]; then
    wait_card $first empty
    wait_card $second empty
    unset "face_of[$first]" "face_of[$second]"
    pairs=$((pairs + 1))
    won[player]=$((won[player] + 1))
  else
    wait_card $first back
    wait_card $second back
    player=$((1 - player))
  fi
done
log "18 pairs in $turns turns: player 1 won ${won[0]}, player 2 ${won[1]}"

shot
expect_all_cells empty "at the end"
# Each stack's newest card shows whole: its bottom outline, teal below it, all on the screen.
for p in 0 1; do
  [ "${won[p]}" -gt 0 ] || continue
  x=$((CX + ORIGIN_X + (6 + p) * PITCH + CELL / 4 + CELL / 2))
  end=$((CY + ORIGIN + 4 + CELL / 4 + ((won[p] - 1) * CELL) / 4 + CELL + 8))
  [ "$end" -le $((CY + CLIENT_H)) ] || fail "player $((p + 1))'s stack ends at $end, below the client area"
  expect_eq "$(pixel "$x" $((end - 1)))" "$BLACK" "bottom outline of player $((p + 1))'s newest pair"
  expect_eq "$(pixel "$x" "$end")" "$TEAL" "below player $((p + 1))'s stack"
done

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_exit
expect_eq "$EXIT_CODE" 0 "exit code after the game"
log "ok"
