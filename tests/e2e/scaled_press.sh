#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# On screens scaled to 120 %, 140 %, 150 % and 200 % (QT_SCALE_FACTOR) under
# openbox, the window maximised and then restored: a click on a card's last
# device pixel, on its last device column and on its last device row turns that
# card and none of its neighbours; a click on the first device pixel right of a
# card, or below it, which shows the background, turns the next card, not that
# one. Each card's device pixels are read from the screen. The cards lie in the
# rows that the maximised window shows whole.
SCREEN_W=1920 SCREEN_H=1080
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display wm

# The colours of device row $1, or of device column $1, of the last shot, one a line.
row_colours() { od -An -tu1 -v -w3 -j $(($1 * SCREEN_W * 3)) -N $((SCREEN_W * 3)) "$SHOT" | awk '{print $1 "," $2 "," $3}'; }
column_colours() {
  convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" -crop "1x${SCREEN_H}+$1+0" +repage rgb:- |
    od -An -tu1 -v -w3 | awk '{print $1 "," $2 "," $3}'
}
# The run of non-teal entries around index $1 in the colours on standard input: "first last".
run_around() { awk -v at="$1" -v teal="$TEAL" '{c[NR - 1] = $0} END {
  for (f = at; f > 0 && c[f - 1] != teal; f--); for (l = at; (l + 1) in c && c[l + 1] != teal; l++); print f, l }'; }

# Sets L T R B: the first and last device column and row of card ($1,$2) on the
# screen, found from its middle (placed by the layout of the logical outer width).
card_box() {
  local mx my
  mx=$(awk -v o="$ORIGIN" -v p="$PITCH" -v c="$CELL" -v i="$1" -v r="$RATIO" -v cx="$CX" \
    'BEGIN { printf "%d", cx + (o + i * p + 4 + (c + 8) / 2) * r }')
  my=$(awk -v o="$ORIGIN" -v p="$PITCH" -v c="$CELL" -v i="$2" -v r="$RATIO" -v cy="$CY" \
    'BEGIN { printf "%d", cy + (o + i * p + 4 + (c + 8) / 2) * r }')
  read -r L R < <(row_colours "$my" | run_around "$mx")
  read -r T B < <(column_colours "$mx" | run_around "$my")
}

# What card ($1,$2) shows in the last shot: face, back or something else. Read
# at the card's device pixels, which take any ratio (board.sh's own card_state
# and wait_card, replaced here, need a whole one).
card_state() {
  card_box "$1" "$2"
  case "$(pixel $((L + 3)) $((T + 3)))" in
    "$WHITE") echo face ;;
    "$BLACK") echo back ;;
    *) echo "other" ;;
  esac
}

card_shows() {
  shot
  local now
  now=$(card_state "$1" "$2")
  [ "$now" = "$3" ] || fail "card ($1,$2) shows $now, expected $3 ($STATE, ratio $RATIO)"
}
wait_card() { EVERY=0.1 eventually 30 card_shows "$@"; }

# Sets CX CY and the logical layout of window $1.
locate() {
  locate_board "$1"
  # The board of this width is shown: card (0,0) has its size.
  card_box 0 0
  local want
  want=$(awk -v c="$CELL" -v r="$RATIO" 'BEGIN { printf "%d", (c + 8) * r }')
  [ $((R - L + 1 - want)) -ge -1 ] && [ $((R - L + 1 - want)) -le 1 ] ||
    fail "card (0,0) is $((R - L + 1)) device pixels wide, expected about $want"
}

# Clicks card ($1,$2) at the device pixel ($3 of its columns, $4 of its rows:
# first, middle or last); the card turns, its neighbours to the right and below do not.
click_edge() {
  local x y n
  shot
  card_box "$1" "$2"
  case $3 in first) x=$L ;; middle) x=$(((L + R) / 2)) ;; last) x=$R ;; esac
  case $4 in first) y=$T ;; middle) y=$(((T + B) / 2)) ;; last) y=$B ;; esac
  log "$STATE: card ($1,$2) at $L..$R x $T..$B, its $3 device column and $4 device row ($x,$y)"
  click_at "$x" "$y"
  wait_card "$1" "$2" face
  for n in "$(($1 + 1)) $2" "$1 $(($2 + 1))" "$(($1 + 1)) $(($2 + 1))"; do
    set -- $n
    [ "$1" -le 5 ] && [ "$2" -le 5 ] || continue
    expect_eq "$(card_state "$1" "$2")" back "neighbour ($1,$2) ($STATE, ratio $RATIO)"
  done
}

# Clicks the first device pixel after the card before card ($1,$2) along axis
# $3 (x: right of the card to its left; y: below the card above it), in the
# middle of that card's other axis; card ($1,$2) turns, the card before does not.
click_after() {
  local x y before
  shot
  case $3 in
  x) before="$(($1 - 1)) $2"; card_box $before; x=$((R + 1)) y=$(((T + B) / 2)) ;;
  y) before="$1 $(($2 - 1))"; card_box $before; x=$(((L + R) / 2)) y=$((B + 1)) ;;
  esac
  log "$STATE: card ($before) at $L..$R x $T..$B, the first device pixel after it ($x,$y)"
  expect_eq "$(pixel "$x" "$y")" "$TEAL" "the pixel after card ($before) ($STATE, ratio $RATIO)"
  click_at "$x" "$y"
  wait_card "$1" "$2" face
  expect_eq "$(card_state $before)" back "card ($before) ($STATE, ratio $RATIO)"
}

# The third press resolves the turn: both cards go down again, or off as a pair.
resolve() {
  click_at $((CX + 2)) $((CY + 2))
  EVERY=0.1 eventually 30 turn_resolved "$@"
}
turn_resolved() {
  shot
  [ "$(card_state "$1" "$2")" != face ] && [ "$(card_state "$3" "$4")" != face ] ||
    fail "the turn of ($1,$2) and ($3,$4) was not resolved"
}

# The window's geometry: narrower than the screen; the same over half a
# second; at the top left.
window_restored() {
  window_geometry "$1"
  [ "$WW" -lt "$SCREEN_W" ] || fail "the window did not restore"
}
window_settled() {
  window_geometry "$1"
  local before="$WX $WY $WW $WH"
  sleep 0.5
  window_geometry "$1"
  [ "$before" = "$WX $WY $WW $WH" ] || fail "the window still moves: $before, then $WX $WY $WW $WH"
}
window_at_top_left() {
  window_geometry "$1"
  [ "$WX" -le 10 ] && [ "$WY" -le 40 ] || fail "the restored window did not move to the top left: ($WX,$WY)"
}

# Two turns on four cards given as "column row" each, the first card of each
# turn pressed just after the card before it along the axes $3 and $4; the
# turns may win pairs, so each state plays cards of its own.
play_edges() {
  eventually 30 locate "$1"
  log "$STATE at ratio $RATIO: outer width $OUTER_W logical, card size $CELL, client at ($CX,$CY)"
  local first=$3 second=$4
  set -- $2
  click_after "$1" "$2" "$first"
  click_edge "$3" "$4" last middle
  resolve "$1" "$2" "$3" "$4"
  click_after "$5" "$6" "$second"
  click_edge "$7" "$8" last last
  resolve "$5" "$6" "$7" "$8"
}

folder=$(make_folder 18)
for RATIO in 1.2 1.4 1.5 2; do
  QT_SCALE_FACTOR=$RATIO start_program "$folder/zwikko"
  main=$(wait_window '^Zwikko  3\.0')
  wait_state "$main" maximised
  STATE=maximised
  play_edges "$main" "1 1 3 2 4 3 5 3" x y
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F5
  wait_state "$main" restored
  STATE=restored
  eventually 30 window_restored "$main"
  # At 200 % the restored window (760 x 602 logical) is higher than the screen:
  # moved to the top left once the restore has settled, all the rows played show.
  eventually 30 window_settled "$main"
  xdotool windowmove "$main" 0 0
  eventually 30 window_at_top_left "$main"
  play_edges "$main" "0 4 2 5 3 0 5 0" y x
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
  wait_exit
  expect_eq "$EXIT_CODE" 0 "exit code at ratio $RATIO"
done
log "ok"
