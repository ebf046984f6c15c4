#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Names are bytes: a folder whose name holds a newline and a Latin-1 byte,
# photos named with ESC, CR and newline. Set-up reports them escaped (no
# control byte reaches the terminal), writes a desktop entry that is valid
# UTF-8, and the entry's start plays every photo; --list names the deck with
# its newline intact, escaped.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-deck-names
source "$(dirname "$0")/deck_game.sh"
require_tools convert

write_stand_in
home="$work/home"
run() {
  env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" LANG=C.UTF-8 \
    ZWIKKO_PROGRAM="$work/stand-in" PLAYS="$work/played" "$build/zwikko-deck" "$@"
}

folder="$work/Ferien"$'\n'$'caf\xe9'
mkdir -p "$folder/unter"$'\n'"ordner"
names=($'\e[31mrot.jpg' $'zwei\nZeilen.jpg' $'wagen\rrücklauf.jpg' "unter"$'\n'"ordner/tief.jpg")
for i in "${!names[@]}"; do
  convert -seed "$((i + 1))" -size 96x64 plasma:fractal "jpg:$folder/${names[$i]}"
done
printf 'kein Foto' >"$folder/"$'\e]0;titel\a.txt'

out=$(run "$folder") || fail "set-up refused the folder: $out"
# No control byte but the line breaks between lines of the report.
if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' <<<"$out"; then
  fail "raw control bytes in the report: $(od -c <<<"$out" | head -20)"
fi
grep -qxF '  \e]0;titel\x07.txt: not a photo' <<<"$out" || fail "the text file: $out"
shown_folder="$work/Ferien\\ncaf\\xe9"
grep -qxF "4 photos in $shown_folder; the other cards show numbers." <<<"$out" || fail "the count: $out"

mapfile -t entries < <(find "$home/data/applications" -name 'zwikko-deck-*.desktop')
[ ${#entries[@]} -eq 1 ] || fail "${#entries[@]} entries: $(ls "$home/data/applications")"
entry=${entries[0]}
iconv -f UTF-8 -t UTF-8 "$entry" >/dev/null || fail "the entry is not valid UTF-8"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the entry is not valid: $(cat -v "$entry")"
fi
grep -qxF "Name=Zwikko – Ferien café" "$entry" || fail "the entry's name: $(cat -v "$entry")"

exec_line=$(sed -n 's/^Exec=//p' "$entry")
eval "set -- $exec_line"
[ "$1" = "$build/zwikko-deck" ] || [ "$(readlink -f "$1")" = "$(readlink -f "$build/zwikko-deck")" ] ||
  fail "Exec runs $1"
run "${@:2}" || fail "the entry's start failed"
[ "$(wc -l <"$work/played")" -eq 4 ] || fail "the start played: $(cat -v "$work/played")"
while read -r copy; do
  [ "$(head -c 3 "$copy" | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "$copy is not a JPEG"
done <"$work/played"

list=$(run --list)
grep -qF "Zwikko – Ferien\\ncaf\\xe9"$'\t'"$shown_folder"$'\t' <<<"$list" || fail "--list: $(cat -v <<<"$list")"
echo ok
