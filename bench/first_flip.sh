#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# bench/first_flip.sh [--rows=FILE] [--starts=N]: the first flip as a player
# meets it. The built game, maximised at 1920 x 1080 under openbox on Xvfb, on
# 18 different baseline photos of 12 megapixels; N fresh starts (20 unless
# told), and in each one press on a face-down card, timed from the press to
# the screen showing the face. Against: libjpeg alone decoding each of the 18
# photos in a fresh process of its own, the least work of a first flip.
# Prints min, median and max; writes the row to FILE when given. Run by
# make bench; needs ZWIKKO_BUILD_DIR (build-bench).
ROWS_FILE="" STARTS=20
for arg in "$@"; do
  case "$arg" in
    --rows=*) ROWS_FILE=${arg#--rows=} ;;
    --starts=*) STARTS=${arg#--starts=} ;;
    *) echo "usage: $0 [--rows=FILE] [--starts=N]" >&2; exit 2 ;;
  esac
done
SCREEN_W=1920 SCREEN_H=1080
TEST_NAME=first_flip
source "$(dirname "$0")/../tests/e2e/session.sh"
source "$E2E_DIR/board.sh"
BENCH="$BUILD_DIR/bench"
TARGET=1.30

folder=$(make_folder 0 Fotos)
"$BENCH/zwikko_bench_flip_deck" "$folder"
start_display wm

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

flips=()
for ((start = 0; start < STARTS; start++)); do
  start_program "$folder/zwikko"
  main=$(wait_window '^Zwikko')
  wait_state "$main" maximised
  locate_board "$main"
  # At this width the rows below the fourth reach past the bottom of the screen.
  wait_card 5 3 back
  c=$((start % 6)) r=$((start / 6 % 4))
  ms=$("$BENCH/zwikko_bench_flip_watch" $(($(card_x $c) + 4)) $(($(card_y $r) + 4)) "$CELL") ||
    fail "card ($c,$r) showed no face"
  flips+=("${ms#flip_ms }")
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
done

decodes=()
for round in 1 2; do
  for photo in "$folder"/bild*.jpg; do
    ms=$("$BENCH/zwikko_bench_fresh_decode" "$photo")
    decodes+=("$(awk -v ns="${ms#decoded_ns }" 'BEGIN { printf "%.1f", ns / 1e6 }')")
  done
done

sorted=$(printf '%s\n' "${flips[@]}" | sort -n)
flip_median=$(median <<<"$sorted")
decode_median=$(printf '%s\n' "${decodes[@]}" | median)
echo "first flip, end to end: $(head -n1 <<<"$sorted") / $flip_median / $(tail -n1 <<<"$sorted") ms" \
  "(min / median / max of $STARTS fresh starts at ${SCREEN_W} x ${SCREEN_H} under openbox);" \
  "libjpeg alone in a fresh process $decode_median ms (median of ${#decodes[@]})"
if [ -n "$ROWS_FILE" ]; then
  printf 'first flip, 12 MP, end to end\t%s\t%s\tms\t%s\tmin %s max %s\n' "$flip_median" \
    "$decode_median" "$TARGET" "$(head -n1 <<<"$sorted")" "$(tail -n1 <<<"$sorted")" >"$ROWS_FILE"
fi
