#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A game played with the mouse on a deck without pictures (every face is a
# numbered tile): a card turns over on a press, a pair is found and won, "neu"
# deals 36 face-down cards again, and "Ende" ends the program with exit code 0.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display

folder=$(make_folder 0)
start_program "$folder/zwikko"
box=$(wait_window '^zwikko$')
press_return_in "$box"
main=$(wait_window '^Zwikko  3\.0')
locate_board "$main"
log "board: outer width $OUTER_W, card size $CELL, client at ($CX,$CY)"
wait_card 0 0 back

# Stack card j of player p: top-left corner on the screen.
stack_x() { echo $((CX + ORIGIN + (6 + $1) * PITCH + CELL / 4)); }
stack_y() { echo $((CY + ORIGIN + 4 + CELL / 4 + ($1 * CELL) / 4)); }

menu_reads() { expect_eq "$(box_text "$1" | tr '\n' ' ')" "neu Ende " "entries of the menu \"Spiel\""; }

# Opens the menu "Spiel", checks its entries, and chooses the n-th (1: "neu", 2: "Ende").
choose_menu_entry() {
  local i
  click_at $((WX + 18)) $(((WY + CY) / 2))
  eventually 30 menu_open
  eventually 30 menu_reads "$(find_popup)"
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
}

log "a press turns a card face up"
click_card 0 0
wait_card 0 0 face
x=$(card_x 0) y=$(card_y 0)
expect_eq "$(pixel "$x" "$y")" "$BLACK" "outline of a face-up card"
expect_eq "$(pixel $((x + CELL + 7)) $((y + CELL + 7)))" "$BLACK" "outline's far corner"
expect_eq "$(pixel $((x + CELL + 8)) $((y + 2)))" "$TEAL" "background right of the card"
expect_eq "$(card_state 1 0)" back "neighbour of the face-up card"

log "a pair is found and won"
find_partner 0 0
log "pair at (0,0) and ($PAIR_C,$PAIR_R)"
click_beside_board
wait_card 0 0 empty
wait_card "$PAIR_C" "$PAIR_R" empty
# Some misses passed the turn on; whoever found the pair owns the first stack card.
one_pair_stacked() {
  local p0 p1
  shot
  p0=$(pixel $(($(stack_x 0) + 2)) $(($(stack_y 0) + 2)))
  p1=$(pixel $(($(stack_x 1) + 2)) $(($(stack_y 0) + 2)))
  [ "$p0,$p1" = "$WHITE,$TEAL" ] || [ "$p0,$p1" = "$TEAL,$WHITE" ] ||
    fail "expected one won pair in one stack, stack corners show $p0 and $p1"
}
eventually 30 one_pair_stacked
other="5 5"
[ "$PAIR_C $PAIR_R" != "5 5" ] || other="4 5"
expect_eq "$(card_state $other)" back "a card outside the pair"

log "\"neu\" with a card face up deals 36 face-down cards"
click_card $other
wait_card $other face
choose_menu_entry 1
new_game_shown() {
  shot
  expect_all_backs "after \"neu\""
  expect_eq "$(pixel $(($(stack_x 0) + 2)) $(($(stack_y 0) + 2)))" "$TEAL" "player 1's stack after \"neu\""
  expect_eq "$(pixel $(($(stack_x 1) + 2)) $(($(stack_y 0) + 2)))" "$TEAL" "player 2's stack after \"neu\""
}
eventually 30 new_game_shown
log "the new game plays: a press turns a card"
click_card 2 3
wait_card 2 3 face

log "\"Ende\" ends the program with exit code 0"
choose_menu_entry 2
wait_exit
expect_eq "$EXIT_CODE" 0 "exit code after \"Ende\""
log "ok"
