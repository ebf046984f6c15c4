#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The cache in trouble: on a full disk and on a read-only one a start says so,
# plays what it has, and remembers nothing against the photos, so the next
# start with room makes every copy. Set-up and start keep within a 2.5 GB
# address space. The cache is a small tmpfs mounted here (as root; skipped
# where nothing can be mounted).
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-deck-cache
source "$(dirname "$0")/deck_game.sh"
require_tools convert prlimit
home="$work/home"
limit=(prlimit --as=$((2500 * 1024 * 1024)))
if deck_sanitized; then
  limit=()
fi
cache="$home/.cache"
mkdir -p "$cache"
mount -t tmpfs -o size=256k tmpfs "$cache" 2>/dev/null || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
trap 'umount "$cache" 2>/dev/null; rm -rf "$work"' EXIT

write_stand_in
run() {
  env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" LANG=C \
    ZWIKKO_PROGRAM="$work/stand-in" PLAYS="$work/played" "${limit[@]}" \
    "$build/zwikko-deck" "$@"
}
played() { if [ -s "$work/played" ]; then wc -l <"$work/played"; else echo 0; fi; }

photos="$work/Bilder"
mkdir "$photos"
for i in 1 2 3 4 5 6; do convert -seed "$i" -size 300x200 plasma:fractal "$photos/$i.jpg"; done
run "$photos" >/dev/null || fail "set-up refused the folder"

# A full disk: said, no game of numbered tiles alone, nothing remembered.
dd if=/dev/zero of="$cache/filler" bs=4k 2>/dev/null || true
rm -f "$work/played"
if err=$(run --play Bilder 2>&1); then fail "a start without a single copy played: $err"; fi
grep -qF "zwikko-deck: no space left in $cache/zwikko/Bilder" <<<"$err" || fail "on a full cache: $err"
grep -qF "zwikko-deck: no usable photos for this start in $photos" <<<"$err" || fail "on a full cache: $err"
[ "$(played)" -eq 0 ] || fail "a game started on a full disk"
rm "$cache/filler"
err=$(run --play Bilder 2>&1) || fail "the start after the full cache failed: $err"
[ "$(played)" -eq 6 ] || fail "after the disk had room again, $(played) of 6 played: $err"

# Read-only: the copies there are played, the missing ones said and made later.
for i in 7 8; do convert -seed "$i" -size 300x200 plasma:fractal "$photos/$i.jpg"; done
run "$photos" >/dev/null || fail "set-up refused the folder again"
mount -o remount,ro "$cache"
err=$(run --play Bilder 2>&1) || fail "the start on a read-only cache failed: $err"
grep -qF "zwikko-deck: cannot write in $cache/zwikko/Bilder: Read-only file system" <<<"$err" ||
  fail "on a read-only cache: $err"
[ "$(played)" -eq 6 ] || fail "on a read-only cache $(played) played, expected the 6 copies there"
mount -o remount,rw "$cache"
err=$(run --play Bilder 2>&1) || fail "the start after the read-only cache failed: $err"
[ "$(played)" -eq 8 ] || fail "once writable again, $(played) of 8 played: $err"
[ -z "$err" ] || fail "a start with room said: $err"
echo ok
