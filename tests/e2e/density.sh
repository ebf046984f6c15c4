#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# On a screen scaled by 2 (QT_SCALE_FACTOR=2, as on a laptop at 200 %), under
# openbox: the maximised window lays out its board in logical pixels (half the
# screen's width); a click on a card turns that card; its face shows the
# picture at the screen's resolution, every device row a row of its own, not
# each row twice; the card backs' hatch has its 8-pixel period in 2 x 2 blocks,
# 16 device pixels, from the client origin.
source "$(dirname "$0")/session.sh"
RATIO=2
source "$E2E_DIR/board.sh"
start_display wm

# Pictures with a colour ramp from top to bottom: a row of their own in every
# device row of a card.
folder=$(make_folder 0)
for i in $(seq 1 18); do
  convert -size 400x300 "gradient:hsl($((i * 20)),90%,25%)-hsl($((i * 20)),90%,80%)" \
    -quality 95 "$folder/ramp$i.jpg"
done
QT_SCALE_FACTOR=$RATIO start_program "$folder/zwikko"
main=$(wait_window '^Zwikko  3\.0')
wait_state "$main" maximised
eventually 30 check_board "$main"
expect_eq "$OUTER_W" $((SCREEN_W / RATIO)) "logical outer width of the maximised window"
expect_eq "$CELL" $(((SCREEN_W / RATIO - 200) / 9)) "card size in logical pixels"

log "the hatch of card (1,1): period 16 device pixels, 2 x 2 blocks from the client origin"
shot
x0=$(($(card_x 1) + RATIO * 4)) y0=$(($(card_y 1) + RATIO * 4))
for ((d = 0; d < 16; d++)); do
  here=$(pixel $((x0 + d)) $((y0 + 5)))
  expect_eq "$(pixel $((x0 + d + 16)) $((y0 + 5)))" "$here" "hatch 16 device pixels further right at $d"
  expect_eq "$(pixel $((x0 + d)) $((y0 + 5 + 16)))" "$here" "hatch 16 device pixels further down at $d"
  if (((x0 + d - CX) % 2 == 0)); then
    expect_eq "$(pixel $((x0 + d + 1)) $((y0 + 5)))" "$here" "the right half of a 2 x 2 hatch block at $d"
  fi
done

log "a click on card (3,2) turns that card and no other"
click_card 3 2
wait_card 3 2 face
for cell in "2 2" "4 2" "3 1" "3 3"; do
  expect_eq "$(card_state $cell)" back "cell ($cell) after the click on (3,2)"
done

log "its face shows the picture at device resolution"
# The picture, 4:3, spans the picture area's width; down its middle column,
# from the top of the picture area, the rows that are not the white margin.
column=$(($(card_x 3) + RATIO * (4 + CELL / 2)))
top=$(($(card_y 2) + RATIO * 4))
rows=()
for ((y = top; y < top + RATIO * CELL; y++)); do
  colour=$(pixel "$column" "$y")
  [ "$colour" = "$WHITE" ] || rows+=("$colour")
done
[ ${#rows[@]} -ge $((RATIO * CELL / 2)) ] || fail "only ${#rows[@]} picture rows on the face"
pairs=0 same=0
for ((i = 0; i + 1 < ${#rows[@]}; i += 2)); do
  pairs=$((pairs + 1))
  [ "${rows[i]}" != "${rows[i + 1]}" ] || same=$((same + 1))
done
log "$same of $pairs pairs of device rows alike"
[ $((same * 10)) -le "$pairs" ] || fail "$same of $pairs pairs of device rows are alike: the face is magnified"

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_exit
expect_eq "$EXIT_CODE" 0 "exit code after closing the window"
log "ok"
