#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The way from the menu: "zwikko-deck --choose" opens the folder dialog, which
# is driven here with xdotool; a library of nested folders (HEIC, PNG, WebP
# and JPEG photos, a burst, a link loop, a damaged file, a text file) becomes a
# deck whose game starts at once, its entry in the menu for the next time,
# after a message that names what was left out. A start that makes copies
# for longer than half a second shows a progress window. A folder without
# photos ends in a message box, not on a terminal nobody sees.
source "$(dirname "$0")/session.sh"
require_tools vips
start_display wm
MAIN_TITLE='^Zwikko  3\.0'
[ -x "$BUILD_DIR/zwikko-deck" ] || fail "no $BUILD_DIR/zwikko-deck"

export HOME="$E2E_WORK/home" LANG=C LANGUAGE= LC_ALL=
export XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export ZWIKKO_PROGRAM="$BUILD_DIR/zwikko"
library="$HOME/Bilder"
mkdir -p "$library/2023/Sommer" "$library/2024/Handy" "$library/.thumbnails"
for i in $(seq 1 20); do
  case $((i % 4)) in
    0) folder="$library" suffix=jpg ;;
    1) folder="$library/2023/Sommer" suffix=png ;;
    2) folder="$library/2024/Handy" suffix=HEIC ;;
    3) folder="$library/2024" suffix=webp ;;
  esac
  convert -seed "$i" -size 240x160 plasma:fractal "$E2E_WORK/scene.jpg"
  vips copy "$E2E_WORK/scene.jpg" "$folder/Foto $i.$suffix" 2>/dev/null ||
    fail "vips cannot write $suffix"
done
for shot in 1 2; do
  convert "$E2E_WORK/scene.jpg" -attenuate 0.2 +noise Gaussian "$library/2024/Serie $shot.jpg"
done
ln -s .. "$library/2023/Sommer/zurück"
head -c 2000 "$library/2024/Handy/Foto 2.HEIC" >"$library/2024/Handy/kaputt.HEIC"
cp "$library/2024/Handy/Foto 2.HEIC" "$library/.thumbnails/versteckt.HEIC"
echo "Notizen" >"$library/2024/notizen.txt"

has_focus() { expect_eq "$(xdotool getwindowfocus 2>/dev/null)" "$1" "the window with the keyboard focus"; }
# Chooses a folder in the open dialog: its path typed into the name field.
choose_in_dialog() {
  local dialog
  dialog=$(wait_window '^Choose a folder of photos')
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  eventually 30 has_focus "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key --clearmodifiers Return
}

log "a library of folders of photos, chosen in the dialog, starts the game"
start_program "$BUILD_DIR/zwikko-deck" --choose
choose_in_dialog "$library"
# The copies are made before the box comes: on a busy machine the progress
# window, of the same title, may come first.
left_out_said() {
  box=$(find_window 'own photos$')
  [ -n "$box" ] || fail "no box titled 'own photos'"
  text=$(box_text "$box" | tr '\n' ' ')
  grep -qiE "2 files left out; 23 photos in" <<<"$text" || fail "the box reads: $text"
}
eventually 120 left_out_said
press_return_in "$box"
main=$(wait_window "$MAIN_TITLE" 120)
[ -z "$(find_window '^zwikko$')" ] || fail "a box came up beside the game"
deck="$XDG_DATA_HOME/zwikko/decks/Bilder"
expect_eq "$(readlink -f "/proc/$APP_PID/cwd")" "$(readlink -f "$deck")" "the folder the game plays from"
expect_eq "$(find "$deck" -name '*.jpg' | wc -l)" 18 "cards in the deck"
for link in "$deck"/*.jpg; do
  case "$(readlink "$link")" in "$XDG_CACHE_HOME/zwikko/Bilder/"*) ;; *) fail "$link -> $(readlink "$link")" ;; esac
done
entry="$XDG_DATA_HOME/applications/zwikko-deck-Bilder.desktop"
grep -qxF "Exec=\"$(readlink -f "$BUILD_DIR/zwikko-deck")\" --play Bilder" "$entry" ||
  fail "the entry for the next time: $(cat "$entry" 2>&1)"
mkdir -p "$ARTIFACTS" && import -window root "$ARTIFACTS/$TEST_NAME-game.png" 2>/dev/null || true
kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
APP_PID=""

log "a start that copies for more than half a second shows a progress window"
big="$E2E_WORK/Gross"
mkdir "$big"
vips xyz "$E2E_WORK/xyz.v" 4000 3000 && vips cast "$E2E_WORK/xyz.v" "$E2E_WORK/ramp.v" uchar
for i in $(seq 1 18); do vips linear "$E2E_WORK/ramp.v" "$big/Rampe $i.png" 1 "$i" --uchar; done
"$BUILD_DIR/zwikko-deck" "$big" >/dev/null || fail "zwikko-deck refused the folder Gross"
start_program "$BUILD_DIR/zwikko-deck" --play Gross
progress=$(wait_window 'own photos$' 60)
mkdir -p "$ARTIFACTS" && import -window root "$ARTIFACTS/$TEST_NAME-progress.png" 2>/dev/null || true
# The ramps look alike, so the game has one picture and says so first.
wait_window "$MAIN_TITLE|^zwikko\$" 120 >/dev/null
[ -z "$(find_window 'own photos$')" ] || fail "the progress window stayed: $(xwininfo -id "$progress" | head -3)"
kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
APP_PID=""

log "a folder without photos: a message box says so"
mkdir "$E2E_WORK/Leer"
echo "keine Fotos" >"$E2E_WORK/Leer/liesmich.txt"
start_program "$BUILD_DIR/zwikko-deck" --choose
choose_in_dialog "$E2E_WORK/Leer"
box=$(wait_window 'own photos$' 60)
box_says() {
  text=$(box_text "$box" | tr '\n' ' ')
  grep -qiE "(us)?able photos in" <<<"$text" || fail "the box reads: $text"
}
eventually 30 box_says
press_return_in "$box"
wait_exit 30
expect_eq "$EXIT_CODE" 1 "exit code after the box"
log "ok"
