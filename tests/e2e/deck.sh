#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# zwikko-deck in a scratch home: a read-only folder of 40 photos (and a PNG
# named .jpg, a damaged HEIC, a video, an unreadable file) gets a menu entry
# whose every start plays a fresh 18 of the usable photos, those not shown
# last time first, through a deck folder of links to their copies in the cache;
# the photo folder is never written; a copy cut short is made again; messages
# follow the locale; two folders of one name get two entries; --list and
# --remove manage the entries and their copies; refusals, usage errors and
# write errors have their exit codes; Ctrl-C in the middle of a copy leaves no
# half file.
# The game itself is a stand-in here that notes which pictures it was given;
# photos.sh starts the real one from an entry.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-deck-test
chmod 755 "$work"
[ -x "$build/zwikko" ] || fail "no program at $build/zwikko"

# Everything runs as an ordinary user: root may read and write anywhere, and
# the read-only folder and the unreadable file are to be tried for real. The
# script and the programs are copied where that user can reach them (the clone
# may lie in a folder only root may enter).
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: setpriv is needed when run as root"; exit 77; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 777 "$work"
fi
cp "$build/zwikko-deck" "$build/zwikko-deck-worker" "$work/"
cp "$build/zwikko" "$work/zwikko"
deck="$work/zwikko-deck"
home="$work/home"
mkdir -p "$home" "$work/plays"
chmod 777 "$home" "$work/plays"

# The stand-in game: notes the real files behind the links it is given, and
# whether it was asked to fit the whole board into the window (--fit).
cat >"$work/stand-in" <<'EOF'
#!/usr/bin/env bash
fit=no
if [ "$1" = --fit ]; then fit=yes; shift; fi
[ "$1" = -- ] && shift
printf '%s\n' "$1" >"$PLAYS/folder"
printf '%s\n' "$fit" >"$PLAYS/folder-fit"
{ for f in "$1"/*.jpg; do if [ -e "$f" ]; then readlink -f -- "$f"; fi; done; } >"$PLAYS/$(date +%s%N)-$$"
EOF
chmod 755 "$work/stand-in"

# run [VAR=value...] ARGS...: zwikko-deck as the user, in the scratch home, in English.
run() {
  local vars=()
  while [[ "${1:-}" == *=* ]]; do vars+=("$1"); shift; done
  "${as_user[@]}" env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" LANG=C \
    ZWIKKO_PROGRAM="$work/stand-in" PLAYS="$work/plays" "${vars[@]}" "$deck" "$@"
}

# 40 photos of clouds, each its own, under names of every letter case; a PNG
# named .jpg (a photo too); and two files that must be left out.
photos="$work/Fotos vom Sommer's Ende"
mkdir "$photos"
mapfile -t samples < <(find "$build" -maxdepth 1 -name '*.jpg' | sort)
[ ${#samples[@]} -ge 18 ] || fail "the sample deck has ${#samples[@]} pictures"
exts=(jpg JPG jpeg JPEG Jpg)
for i in $(seq 1 40); do
  convert -seed "$i" -size 96x64 plasma:fractal "jpg:$photos/Bild $i.${exts[$((i % 5))]}"
done
convert -size 8x8 xc:red "png:$photos/kein jpeg.jpg"
printf '\0\0\0\030ftypheic\0\0\0\0mif1heic' >"$photos/IMG_0001.HEIC"
printf '\0\0\0\024ftypqt  \0\0\0\0qt  ' >"$photos/IMG_0001.MOV"
cp "${samples[0]}" "$photos/gesperrt.jpg"
chmod 000 "$photos/gesperrt.jpg"
mkdir "$photos/Unterordner" "$photos/privat"
chmod 000 "$photos/privat"
chmod 555 "$photos"
before=$(cd "$photos" && ls -laR --time-style=+%s . && find . -type f -readable -exec sha256sum {} + | sort)

out=$(run "$photos") || fail "zwikko-deck refused the folder: $out"
for line in "Left out:" "  IMG_0001.MOV: not a photo" "  privat: folder cannot be read" \
  "  gesperrt.jpg: cannot be read" "42 photos in $photos; every start plays a fresh 18."; do
  grep -qxF -- "$line" <<<"$out" || fail "no line '$line' in: $out"
done
grep -q Unterordner <<<"$out" && fail "a subfolder was reported: $out"
[ ! -e "$home/.cache/zwikko/Fotos_vom_Sommer_s_Ende" ] || fail "set-up made copies"
after=$(cd "$photos" && ls -laR --time-style=+%s . && find . -type f -readable -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "the photo folder changed: $(diff <(echo "$before") <(echo "$after"))"

entry="$home/data/applications/zwikko-deck-Fotos_vom_Sommer_s_Ende.desktop"
[ -f "$entry" ] || fail "no entry $entry; there are: $(ls -A "$home/data/applications" 2>&1)"
for line in "Name=Zwikko – Fotos vom Sommer's Ende" "Name[de]=Zwikko – Fotos vom Sommer's Ende" \
  "Comment=Memory with the photos in $photos" "Comment[de]=Memory mit den Fotos aus $photos" \
  "TryExec=$deck"; do
  grep -qxF "$line" "$entry" || fail "no line '$line' in the entry: $(cat "$entry")"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the entry is not valid: $(cat "$entry")"
fi
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "\"$deck\" --play Fotos_vom_Sommer_s_Ende" ] || fail "Exec=$exec_line"

# Five starts from the entry: each 18 different copies, never the same 18; the
# second start shows none of the first (23 photos were not shown yet). The
# damaged HEIC is said once, when it is first drawn, and never played.
copies="$home/.cache/zwikko/Fotos_vom_Sommer_s_Ende"
rm -f "$work/plays/"*
for _ in 1 2 3 4 5; do
  eval "set -- $exec_line"
  run "${@:2}" 2>>"$work/starts.err" || fail "the entry's command failed"
done
mapfile -t usable < <(find "$copies" -name '*.jpg' | sort)
[ ${#usable[@]} -le 41 ] || fail "the cache holds ${#usable[@]} copies of 41 photos"
mapfile -t plays < <(find "$work/plays" -type f ! -name 'folder*' | sort)
[ ${#plays[@]} -eq 5 ] || fail "${#plays[@]} games started, expected 5"
[ "$(cat "$work/plays/folder-fit")" = yes ] || fail "the game was not started with --fit"
[ -z "$(comm -12 <(sort "${plays[0]}") <(sort "${plays[1]}"))" ] ||
  fail "the second start showed photos of the first"
said=$(grep -c "IMG_0001.HEIC: damaged or incomplete" "$work/starts.err" || true)
[ "$said" -le 1 ] || fail "the damaged photo was said $said times: $(cat "$work/starts.err")"
for p in "${plays[@]}"; do
  [ "$(sort -u "$p" | wc -l)" -eq 18 ] || fail "a start had $(sort -u "$p" | wc -l) different pictures: $(cat "$p")"
  unknown=$(comm -23 <(sort "$p") <(printf '%s\n' "${usable[@]}"))
  [ -z "$unknown" ] || fail "a start was given what is not a copy in the cache: $unknown"
done
[ "$(for p in "${plays[@]}"; do sort "$p" | sha256sum; done | sort -u | wc -l)" -ge 4 ] ||
  fail "the starts did not draw afresh"
links=$(find "$home/data/zwikko/decks/Fotos_vom_Sommer_s_Ende" -maxdepth 1 -name '*.jpg' | wc -l)
[ "$links" -eq 18 ] || fail "the deck folder holds $links links"

# A small folder: every photo, a .jpeg and a PNG named .jpg among them.
small="$work/Wenige"
mkdir "$small"
cp "${samples[1]}" "$small/a.jpeg"
cp "${samples[2]}" "$small/b.JPG"
convert -size 8x8 xc:blue "png:$small/c.jpg"
chmod 555 "$small"
out=$(run "$small") || fail "zwikko-deck refused the small folder: $out"
grep -qxF "3 photos in $small; the other cards show numbers." <<<"$out" || fail "small folder: $out"
rm -f "$work/plays/"*
run --play Wenige || fail "--play Wenige failed"
expect=$(find "$home/.cache/zwikko/Wenige" -name '*.jpg' | sort)
played=$(find "$work/plays" -type f ! -name 'folder*' -exec cat {} + | sort)
[ "$(wc -l <<<"$played")" -eq 3 ] && [ "$played" = "$expect" ] || fail "the small deck played: $played"

# A copy cut short in the cache is made again before the next game gets it.
cut=$(head -n1 <<<"$expect")
truncate -s 100 "$cut"
rm -f "$work/plays/"*
run --play Wenige || fail "--play Wenige after a cut copy failed"
[ "$(stat -c %s "$cut")" -gt 100 ] || fail "the cut copy was played as it was"
[ "$(tail -c 2 "$cut" | od -An -tx1 | tr -d ' ')" = ffd9 ] || fail "the remade copy is not whole"
played=$(find "$work/plays" -type f ! -name 'folder*' -exec cat {} + | sort)
[ "$(wc -l <<<"$played")" -eq 3 ] || fail "after the cut copy the deck played: $played"

# A photo added after set-up counts from a later start on (each start looks
# through the folder again once the game is on its way).
chmod u+w "$small"
cp "${samples[5]}" "$small/neu.jpg"
chmod 555 "$small"
run --play Wenige || fail "--play Wenige after a photo was added failed"
for _ in $(seq 1 50); do
  rm -f "$work/plays/"*
  run --play Wenige || fail "--play Wenige after a photo was added failed"
  played=$(find "$work/plays" -type f ! -name 'folder*' -exec cat {} + | wc -l)
  [ "$played" -eq 4 ] && break
  sleep 0.1
done
[ "$played" -eq 4 ] || fail "the photo added was never played: $played pictures"
chmod u+w "$small"
rm "$small/neu.jpg"
chmod 555 "$small"

# German where the locale says so; LC_ALL before LANG.
for locale in "LANG=de_DE.UTF-8|de" "LANGUAGE=de:en|de" "LC_ALL=C.UTF-8 LANG=de_DE.UTF-8|en" "LANG=en_GB.UTF-8|en"; do
  IFS='|' read -r vars language <<<"$locale"
  # shellcheck disable=SC2086
  out=$(run $vars "$small")
  case "$language" in
    de) grep -qxF "3 Fotos aus $small; auf den übrigen Karten stehen Zahlen." <<<"$out" || fail "$vars: $out" ;;
    en) grep -qxF "3 photos in $small; the other cards show numbers." <<<"$out" || fail "$vars: $out" ;;
  esac
done

# A folder gone since its entry was made: the game is started on it all the
# same, to name it in its error box (a start from the menu has no terminal).
# Set up again where it went, the folder keeps its deck, entry and copies.
mkdir "$work/Weg"
cp "${samples[1]}" "$work/Weg/a.jpg"
run "$work/Weg" >/dev/null || fail "zwikko-deck refused the folder Weg"
run --play Weg || fail "--play Weg failed"
copy=$(find "$home/.cache/zwikko/Weg" -name '*.jpg')
made=$(stat -c %i "$copy")
mv "$work/Weg" "$work/Woanders"
run --play Weg || fail "--play Weg failed"
[ "$(cat "$work/plays/folder")" = "$work/Weg" ] || fail "the game was started on $(cat "$work/plays/folder")"
run "$work/Woanders" >/dev/null || fail "zwikko-deck refused the folder Woanders"
[ ! -e "$home/data/zwikko/decks/Woanders" ] || fail "the moved folder got a deck of its own"
grep -qxF "Comment=Memory with the photos in $work/Woanders" "$home/data/applications/zwikko-deck-Weg.desktop" ||
  fail "the entry Weg does not play the moved folder"
run --play Weg || fail "--play Weg after the move failed"
[ "$(stat -c %i "$copy" 2>/dev/null)" = "$made" ] || fail "the copy was made again after the move"
run --remove Weg >/dev/null

# Another folder of the same name gets an entry of its own.
mkdir -p "$work/anderswo/Wenige"
cp "${samples[3]}" "$work/anderswo/Wenige/d.jpg"
out=$(run "$work/anderswo/Wenige") || fail "zwikko-deck refused the second folder Wenige: $out"
second="$home/data/applications/zwikko-deck-Wenige__2_.desktop"
grep -qxF "Name=Zwikko – Wenige (2)" "$second" || fail "the second Wenige: $out; $(ls "$home/data/applications")"
grep -qxF "Comment=Memory with the photos in $small" "$home/data/applications/zwikko-deck-Wenige.desktop" ||
  fail "the first entry Wenige was changed"
run --remove "Wenige (2)" >/dev/null || fail "--remove 'Wenige (2)' failed"

# --list and --remove.
list=$(run --list)
grep -qF "Zwikko – Fotos vom Sommer's Ende"$'\t'"$photos" <<<"$list" || fail "--list: $list"
grep -qF "Zwikko – Wenige"$'\t'"$small" <<<"$list" || fail "--list: $list"
run --remove Wenige >/dev/null || fail "--remove failed"
[ ! -e "$home/data/applications/zwikko-deck-Wenige.desktop" ] || fail "the entry is still there"
[ ! -e "$home/data/zwikko/decks/Wenige" ] || fail "the deck is still there"
[ ! -e "$home/.cache/zwikko/Wenige" ] || fail "the copies are still there"
[ -e "$home/.cache/zwikko/Fotos_vom_Sommer_s_Ende" ] || fail "the copies of another deck went too"
! run --list | grep -q Wenige || fail "--list still names the removed entry"

# Refusals (exit code 1) and usage errors (exit code 2): arguments | code | message.
mkdir "$work/leer" "$work/gesperrt"
chmod 000 "$work/gesperrt"
touch "$work/eine datei.jpg"
cases=(
  "$work/gibt es nicht|1|zwikko-deck: no such folder: $work/gibt es nicht"
  "$work/eine datei.jpg|1|zwikko-deck: not a folder: $work/eine datei.jpg"
  "$work/gesperrt|1|zwikko-deck: cannot read folder $work/gesperrt"
  "$work/leer|1|zwikko-deck: no usable photos in $work/leer"
  "--remove|2|zwikko-deck: --remove needs a NAME"
  "--frage|2|zwikko-deck: unrecognized option '--frage'"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r argument code message <<<"$entry"
  rc=0
  err=$(run "$argument" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq "$code" ] || fail "exit code $rc for '$argument', expected $code"
  [ "$(head -n1 <<<"$err")" = "$message" ] || fail "message for '$argument': '$err', expected '$message'"
done
for args in "" "a b" "--remove gibts-nicht"; do
  rc=0
  # shellcheck disable=SC2086
  run $args >/dev/null 2>&1 || rc=$?
  case "$args" in --remove*) want=1 ;; *) want=2 ;; esac
  [ "$rc" -eq "$want" ] || fail "exit code $rc for arguments '$args', expected $want"
done

# Ctrl-C while a large photo is being copied for a start: the run ends with
# 130 after the copy under way, starts no game and leaves no half file; the
# next start makes the copies and plays.
if command -v vips >/dev/null; then
  large="$work/Gross"
  mkdir "$large"
  vips black "$large/weit.png" 10000 10000
  cp "${samples[4]}" "$large/klein.jpg"
  chmod -R a+rX "$large"
  run "$large" >/dev/null || fail "zwikko-deck refused the folder Gross"
  rm -f "$work/plays/"*
  "${as_user[@]}" env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" LANG=C \
    ZWIKKO_PROGRAM="$work/stand-in" PLAYS="$work/plays" "$deck" --play Gross >"$work/stopped.out" 2>&1 &
  pid=$!
  for _ in $(seq 1 3000); do
    find "$home/.cache/zwikko/Gross" -name '.tmp-*' 2>/dev/null | grep -q . && break
    sleep 0.01
  done
  kill -INT "$pid"
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 130 ] || fail "exit code $rc after Ctrl-C, expected 130: $(cat "$work/stopped.out")"
  grep -qxF "zwikko-deck: stopped" "$work/stopped.out" || fail "after Ctrl-C: $(cat "$work/stopped.out")"
  [ -z "$(find "$work/plays" -type f ! -name 'folder*')" ] || fail "a game started after Ctrl-C"
  ! find "$home/.cache/zwikko/Gross" -name '.tmp-*' | grep -q . || fail "a half file after Ctrl-C"
  run --play Gross || fail "the start after Ctrl-C failed"
  played=$(find "$work/plays" -type f ! -name 'folder*' -exec cat {} + | wc -l)
  [ "$played" -eq 2 ] || fail "after Ctrl-C the deck played $played pictures"
fi

# --help and --version on standard output; the version is the program's.
run --help | head -n1 | grep -qxF "Usage: zwikko-deck [--flat] FOLDER" || fail "--help: $(run --help)"
version=$(run ZWIKKO_PROGRAM="$work/zwikko" --version)
[ "$(head -n1 <<<"$version")" = "zwikko-deck 3.0" ] || fail "--version: $version"
grep -qxF "There is NO WARRANTY, to the extent permitted by law." <<<"$version" || fail "--version: $version"

# A usage error: the problem, then the whole usage text, as the game does.
err=$(run --bogus 2>&1 >/dev/null) && fail "--bogus was taken"
[ "$(tail -n +2 <<<"$err")" = "$(run --help)" ] || fail "--bogus: $err"

# A write error on standard output ends with a message and exit code 1.
for args in "--help" "ZWIKKO_PROGRAM=$work/zwikko --version" "--list" "$small"; do
  rc=0
  # shellcheck disable=SC2086
  err=$(run $args 2>&1 >/dev/full) || rc=$?
  [ "$rc" -eq 1 ] || fail "exit code $rc for '$args' >/dev/full, expected 1"
  grep -qxF "zwikko-deck: write error: No space left on device" <<<"$err" || fail "'$args' >/dev/full: $err"
done
echo ok
