#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The English README and the German LIESMICH give the same figures: in each
# pair of sections below (every section of the player's part), the numbers
# appear in the same order in both files.
# Numbers are runs of digits, so "10,000" and "10.000" agree, "0.09" and
# "0,09" too, while a changed limit or exit code does not.
#
#   readme_figures.sh [ENGLISH GERMAN]   (default: README.md LIESMICH.md)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
english=${1:-$src/README.md}
german=${2:-$src/LIESMICH.md}
fail() { echo "FAIL: $*" >&2; exit 1; }

# English heading | German heading
sections=(
  "Quick start|Schnellstart"
  "Playing|Spielen"
  "Your own pictures|Eigene Bilder"
  "Installing|Installieren"
  "Limits|Grenzen"
  "Exit codes|Rückgabewerte"
)

# The numbers of the level-two section HEADING of FILE, one a line, each with
# the line it stands on: "NUMBER LINE". Nothing when the section is missing.
figures() {
  awk -v heading="## $2" '
    /^##? / { inside = ($0 == heading); next }
    inside {
      line = $0
      while (match(line, /[0-9]+/)) {
        print substr(line, RSTART, RLENGTH), NR
        line = substr(line, RSTART + RLENGTH)
      }
    }' "$1"
}

# Compares the section EN of ENGLISH with the section DE of GERMAN: prints how
# many figures they share, or what differs and returns 1.
compare() {
  local english=$1 german=$2 en=$3 de=$4 i x y
  grep -qx "## $en" "$english" || { echo "$english has no section \"## $en\""; return 1; }
  grep -qx "## $de" "$german" || { echo "$german has no section \"## $de\""; return 1; }
  mapfile -t a < <(figures "$english" "$en")
  mapfile -t b < <(figures "$german" "$de")
  [ "${#a[@]}" -gt 0 ] || { echo "\"## $en\" in $english gives no figures"; return 1; }
  for ((i = 0; i < ${#a[@]} || i < ${#b[@]}; i++)); do
    x=${a[i]:-"(none) -"}
    y=${b[i]:-"(none) -"}
    if [ "${x% *}" != "${y% *}" ]; then
      echo "figure $((i + 1)) of \"$en\" / \"$de\" differs:" \
        "${x% *} ($english line ${x#* }) against ${y% *} ($german line ${y#* })"
      return 1
    fi
  done
  echo "${#a[@]}"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/zwikko-readme-XXXXXX")
trap 'rm -rf "$work"' EXIT
for pair in "${sections[@]}"; do
  en=${pair%%|*}
  de=${pair#*|}
  said=$(compare "$english" "$german" "$en" "$de") || fail "$said"
  echo "ok: \"$en\" and \"$de\" give the same $said figures"
  # The comparison itself must see a difference: one more digit on the German
  # side's last figure.
  last=$(figures "$german" "$de" | tail -n 1)
  sed "${last#* }s/\([0-9]\)\([^0-9]*\)\$/\19\2/" "$german" >"$work/planted.md"
  ! compare "$english" "$work/planted.md" "$en" "$de" >/dev/null ||
    fail "a planted difference in the last figure of \"$de\" went unnoticed"
done

# The package names both files give carry the version debian/changelog builds.
version=$(sed -n '1s/^zwikko (\([^)]*\)).*/\1/p' "$src/debian/changelog")
[ -n "$version" ] || fail "no version in debian/changelog"
for file in "$english" "$german"; do
  named=$(grep -o 'zwikko\(-dbgsym\)\?_[^_ ]*_amd64\.deb' "$file" | sed 's/^[^_]*_\([^_]*\)_.*/\1/' | sort -u)
  [ -n "$named" ] || fail "$file names no package file"
  [ "$named" = "$version" ] || fail "$file names package version(s) $(echo $named) where debian/changelog builds $version"
done
echo "ok: the package files named are those of version $version"
