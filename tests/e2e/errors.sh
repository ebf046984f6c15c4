#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A picture file that cannot be loaded, or a picture folder given on the
# command line that does not exist, ends the start-up: one error box with the
# failure, captioned with the program's title, no main window ever, and exit
# code 0 once the box is closed.
source "$(dirname "$0")/session.sh"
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
  # The box stays alone for a while: the main window must never come up.
  for _ in 1 2 3 4 5; do
    [ -z "$(find_window '^Zwikko  3')" ] || fail "main window shown although $name cannot be loaded"
    sleep 0.1
  done
  press_return_in "$box"
  wait_exit
  expect_eq "$EXIT_CODE" 0 "exit code after the error box for $name"
  [ -z "$(find_window '^Zwikko  3')" ] || fail "main window shown after the error box"
done
log "ok"
