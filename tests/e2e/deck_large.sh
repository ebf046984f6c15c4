#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A library of 100,000 small files in 1,000 folders, 40 of them photos: set-up
# indexes it in a few seconds and a start plays 18 of the photos, both under a
# 2.5 GB address-space limit and in bounded memory; the report names 20 files
# left out and counts the rest.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-deck-large
source "$(dirname "$0")/deck_game.sh"
require_tools convert prlimit
home="$work/home"
limit=(prlimit --as=$((2500 * 1024 * 1024)))
if deck_sanitized; then
  limit=()
fi
write_stand_in
# run ARGS...: under the limit, with the peak resident memory in $work/peak (KiB).
run() {
  env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" LANG=C \
    ZWIKKO_PROGRAM="$work/stand-in" PLAYS="$work/played" "${limit[@]}" \
    "$build/zwikko-deck" "$@" &
  local pid=$! peak=0 rss rc=0
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -gt "$peak" ] && peak=$rss
    sleep 0.05
  done
  wait "$pid" || rc=$?
  echo "$peak" >"$work/peak"
  return "$rc"
}

library="$work/Bibliothek"
mkdir "$library"
mapfile -t notes < <(printf 'n%02d.txt\n' $(seq 0 99))
(
  cd "$library" || exit 1
  for d in $(seq -w 0 999); do
    mkdir "$d"
    (cd "$d" && printf 'Notiz\n' | tee "${notes[@]}" >/dev/null)
  done
)
for i in $(seq 0 39); do
  d="$library/$(printf %03d $((i * 24)))"
  rm "$d/n00.txt"
  convert -seed "$i" -size 64x48 plasma:fractal "$d/foto.jpg"
done
[ "$(find "$library" -type f | wc -l)" -eq 100000 ] || fail "the library holds $(find "$library" -type f | wc -l) files"

start=$(date +%s%N)
out=$(run "$library") || fail "set-up failed: $out"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "set-up of 100,000 files: $ms ms, peak $(cat "$work/peak") KiB"
grep -qxF "40 photos in $library; every start plays a fresh 18." <<<"$out" || fail "set-up: $out"
grep -qxF "  … and 99940 more" <<<"$out" || fail "the list of files left out: $out"
if ! deck_sanitized; then
  [ "$(cat "$work/peak")" -lt $((300 * 1024)) ] || fail "set-up peaked at $(cat "$work/peak") KiB"
  [ "$ms" -lt 30000 ] || fail "set-up took $ms ms"
fi

run --play Bibliothek || fail "the start failed"
echo "start: peak $(cat "$work/peak") KiB"
[ "$(wc -l <"$work/played")" -eq 18 ] || fail "the start played $(wc -l <"$work/played") pictures"
deck_sanitized || [ "$(cat "$work/peak")" -lt $((300 * 1024)) ] ||
  fail "the start peaked at $(cat "$work/peak") KiB"
echo ok
