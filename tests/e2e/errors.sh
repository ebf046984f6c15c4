#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A picture file that cannot be loaded, or a picture folder given on the
# command line that does not exist, ends the start-up: one error box with the
# failure, captioned with the program's title, no main window ever, and exit
# code 0 once the box is closed. A picture whose first drawing fails brings the
# error box while the game runs; once it is closed the card shows face down.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display

# name of the bad file | how it is made | a line of the box (extended regex; the
# error icon left of the text reads as a few stray characters)
cases=(
  "x.jpg|text|JPEG-Fehler #[0-9]+\.$"
  "Urlaub.JPG|truncated-header|JPEG-Fehler #[0-9]+\.$"
)

make_bad_file() {
  case "$2" in
    text) printf 'Dies ist kein Bild.\n' >"$1" ;;
    truncated-header) printf '\xff\xd8\xff\xe0\x00\x10JFIF' >"$1" ;;
  esac
}

box_matches() {
  local text
  text=$(box_text "$1")
  grep -Eq "$pattern" <<<"$text" || fail "error box for $name says '$text', expected /$pattern/"
}

for entry in "${cases[@]}" "Urlaubsbilder|missing-folder|Ordner Urlaubsbilder kann nicht ge.{1,2}ffnet werden\.$"; do
  IFS='|' read -r name kind pattern <<<"$entry"
  log "case: $name ($kind)"
  folder=$(make_folder 0 "bad $kind")
  if [ "$kind" = missing-folder ]; then
    start_program "$folder/zwikko" "$name" # relative to the folder it is started from
  else
    make_bad_file "$folder/$name" "$kind"
    start_program "$folder/zwikko"
  fi
  box=$(wait_window '^zwikko$')
  eventually 30 box_matches "$box"
  # The box, read, stays alone for a while: the main window must never come up.
  consistently 0.5 no_window '^Zwikko  3'
  press_return_in "$box"
  wait_exit
  expect_eq "$EXIT_CODE" 0 "exit code after the error box for $name"
  [ -z "$(find_window '^Zwikko  3')" ] || fail "main window shown after the error box"
done

# A picture whose decoding would cost more than the budget: it loads, and its
# first drawing fails after the card's white frame is drawn. Once the error box
# is closed the card shows face down again, as the game has it.
log "case: a picture over the decoding budget, at its first drawing"
[ -x "$BUILD_DIR/tools/zwikko_costly_photo" ] || fail "no $BUILD_DIR/tools/zwikko_costly_photo"
folder=$(make_folder 0 "costly")
"$BUILD_DIR/tools/zwikko_costly_photo" "$folder/teuer.jpg"
start_program "$folder/zwikko"
box=$(wait_window '^zwikko$')
press_return_in "$box" # Nur 1 von 18 Bildern gefunden
wait_window_gone "$box"
main=$(wait_window '^Zwikko  3\.0')
locate_board "$main"
# Whether the last shot shows the face of cell "$1 $2" whole: a tile of the
# fallback deck, its number dark on white, none of the back's red left.
face_drawn() {
  local colours
  colours=$(convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$SHOT" \
    -crop "$((RATIO * CELL))x$((RATIO * CELL))+$(($(card_x "$1") + 4 * RATIO))+$(($(card_y "$2") + 4 * RATIO))" \
    +repage -format %c histogram:info:- | sed -n 's/.*(\([0-9, ]*\)).*/\1/p' | tr -d ' ')
  awk -F, '$1 != $2 || $2 != $3 { exit 1 } $1 < 128 { dark = 1 } END { exit !dark }' <<<"$colours"
}
# Cell "$1 $2", just pressed, either brought the error box (sets BOX) or shows
# its face whole.
turned_or_box() {
  BOX=$(find_window '^zwikko$')
  [ -z "$BOX" ] || return 0
  shot
  face_drawn "$1" "$2" || fail "card ($1,$2) neither shows its whole face nor brought an error box"
}
face_not_up() {
  shot
  [ "$(card_state "$1" "$2")" != face ] || fail "the turn ending at card ($1,$2) was not resolved"
}
# Turns the cards in reading order, two at a time, until one brings the error
# box; sets BAD and BOX.
find_costly_card() {
  local c r up=0
  for ((r = 0; r < 6; r++)); do
    for ((c = 0; c < 6; c++)); do
      shot
      [ "$(card_state $c $r)" = back ] || continue # won with its partner
      click_card $c $r
      eventually 30 turned_or_box $c $r
      [ -z "$BOX" ] || { BAD="$c $r"; return; }
      up=$((up + 1))
      if [ $up -eq 2 ]; then
        click_beside_board # both go down again, or off as a pair
        eventually 30 face_not_up $c $r
        up=0
      fi
    done
  done
  fail "no card brought the error box"
}
find_costly_card
log "card ($BAD) failed at its first drawing"
budget_box() {
  local text
  text=$(box_text "$BOX")
  grep -Eq 'JPEG-Fehler #16\.$' <<<"$text" || fail "error box says '$text', expected JPEG-Fehler #16."
}
eventually 30 budget_box
press_return_in "$BOX"
wait_window_gone "$BOX"
wait_card $BAD back
log "after the box card ($BAD) shows face down"
kill "$APP_PID"
wait_exit
log "ok"
