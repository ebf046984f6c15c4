#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Photos as a phone stores them, played from a read-only folder given on the
# command line: 18 photos of one upright picture (red, green, blue, yellow
# quadrants from the top left, 3:2 landscape), stored in all eight Exif
# orientations. Every card, once uncovered, shows the picture the same way up
# and with the landscape fit. Then the menu entry that zwikko-deck installs for
# a read-only folder of 40 photos starts the real game on 18 of them.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display wm
MAIN_TITLE='^Zwikko  3\.0'
[ -x "$BUILD_DIR/tools/zwikko_oriented_photos" ] || fail "no $BUILD_DIR/tools/zwikko_oriented_photos"

photos="$E2E_WORK/Handy Fotos"
mkdir "$photos"
"$BUILD_DIR/tools/zwikko_oriented_photos" "$photos" 18
chmod 555 "$photos"

# "r,g,b" is within 40 of each channel of the expected colour.
near() {
  local r g b er eg eb
  IFS=, read -r r g b <<<"$1"
  IFS=, read -r er eg eb <<<"$2"
  [ $((r > er ? r - er : er - r)) -le 40 ] && [ $((g > eg ? g - eg : eg - g)) -le 40 ] &&
    [ $((b > eb ? b - eb : eb - b)) -le 40 ]
}

# The face of cell "$1 $2" in the last shot shows the picture upright, fitted
# as a landscape picture: white bands above and below it.
expect_upright() {
  local x y q m top seen
  x=$(($(card_x "$1") + 4))
  y=$(($(card_y "$2") + 4))
  q=$((CELL * 64 / 96))
  m=$(((CELL - q) / 2))
  top=$((y + m))
  expect_eq "$(pixel $((x + CELL / 2)) $((y + m / 2)))" "$WHITE" "band above the picture of cell ($1,$2)"
  expect_eq "$(pixel $((x + CELL / 2)) $((y + CELL - m / 2 - 1)))" "$WHITE" "band below the picture of cell ($1,$2)"
  for spot in "$((CELL / 4))|$((q / 4))|220,30,30|top left" "$((3 * CELL / 4))|$((q / 4))|30,180,60|top right" \
    "$((CELL / 4))|$((3 * q / 4))|30,60,220|bottom left" "$((3 * CELL / 4))|$((3 * q / 4))|240,220,30|bottom right"; do
    IFS='|' read -r dx dy colour where <<<"$spot"
    seen=$(pixel $((x + dx)) $((top + dy)))
    near "$seen" "$colour" || fail "cell ($1,$2), $where of the picture: $seen, expected about $colour"
  done
}

# After the turn: face down again, or gone as a won pair.
turned_back() {
  shot
  [ "$(card_state "$1" "$2")" != face ] || fail "cell ($1,$2) still face up after the turn"
}

log "18 photos in eight orientations from a read-only folder"
start_program "$BUILD_DIR/zwikko" "$photos"
main=$(wait_window "$MAIN_TITLE")
[ -z "$(find_window '^zwikko$')" ] || fail "a box came up beside the main window"
locate_board "$main"
eventually 30 expect_all_backs "after start-up"
# Every cell once: two at a time in reading order, the turn resolved after each.
for ((i = 0; i < 36; i += 2)); do
  c1=$((i % 6)) r1=$((i / 6)) c2=$(((i + 1) % 6)) r2=$(((i + 1) / 6))
  click_card $c1 $r1
  wait_card $c1 $r1 face
  click_card $c2 $r2
  wait_card $c2 $r2 face
  expect_upright $c1 $r1
  expect_upright $c2 $r2
  [ $i -ne 0 ] || { mkdir -p "$ARTIFACTS" && import -window root "$ARTIFACTS/$TEST_NAME-upright.png" 2>/dev/null || true; }
  click_beside_board
  eventually 30 turned_back $c2 $r2
done
[ -z "$(find_window '^zwikko$')" ] || fail "an error box came up"
kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
APP_PID=""

log "the menu entry for a read-only folder of 40 photos starts the game on 18 of them"
many="$E2E_WORK/Viele Fotos"
mkdir "$many"
mapfile -t samples < <(find "$BUILD_DIR" -maxdepth 1 -name '*.jpg' | sort)
for i in $(seq 1 40); do cp "${samples[$((i % ${#samples[@]}))]}" "$many/foto $i.jpeg"; done
chmod 555 "$many"
export XDG_DATA_HOME="$E2E_WORK/share" XDG_CACHE_HOME="$E2E_WORK/cache" ZWIKKO_PROGRAM="$BUILD_DIR/zwikko"
"$BUILD_DIR/zwikko-deck" "$many" >/dev/null
entry="$XDG_DATA_HOME/applications/zwikko-deck-Viele_Fotos.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
eval "set -- $exec_line"
start_program "$@"
main=$(wait_window "$MAIN_TITLE")
[ -z "$(find_window '^zwikko$')" ] || fail "a box came up: the game did not find 18 pictures in the deck"
expect_eq "$(readlink -f "/proc/$APP_PID/cwd")" "$(readlink -f "$XDG_DATA_HOME/zwikko/decks/Viele_Fotos")" \
  "the folder the game plays from"
log "ok"
