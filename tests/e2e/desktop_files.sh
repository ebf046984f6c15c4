#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry and the AppStream metadata pass their validators (pedantic,
# without a hint), name the same application, carry every text in English with
# a German translation, describe the release being built, and every icon size
# installed exists at its stated size, as does the screenshot.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
id=org.example.zwikko
desktop="$src/data/$id.desktop"
metainfo="$src/data/$id.metainfo.xml"
for t in desktop-file-validate appstreamcli identify xmllint; do
  command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop entry: $out"
out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
  fail "metainfo is not valid: $out"
# Each hint is a line of its own: E:, W:, I: or P: (pedantic) and the place.
! grep -q '^[EWIP]: ' <<<"$out" || fail "metainfo has hints: $out"

value() { sed -n "s/^$1=//p" "$desktop"; }
# From the menu the whole board shows, whatever the screen's shape.
[ "$(value Exec)" = "zwikko --fit" ] || fail "Exec is '$(value Exec)'"
[ "$(value Icon)" = zwikko ] || fail "Icon is '$(value Icon)'"
[ "$(value Categories)" = "Game;CardGame;" ] || fail "Categories are '$(value Categories)'"
# The default text is the English one, with a German translation beside it.
for key in GenericName Comment Keywords; do
  en=$(value "$key") de=$(value "$key\\[de\\]")
  [ -n "$en" ] && [ -n "$de" ] || fail "$key needs a default and a [de] text"
  [ "$en" != "$de" ] || fail "$key[de] is the default text"
  grep -q '[äöüß]' <<<"$en" && fail "$key's default text is not English: $en"
done
grep -q '[äöüß]' <<<"$(value 'Keywords\[de\]')$(value 'Comment\[de\]')" ||
  fail "the [de] texts do not look German"

# The second entry: the deck tool's folder dialog, gone with the tool.
photos="$src/data/$id.photos.desktop"
out=$(desktop-file-validate "$photos" 2>&1) && [ -z "$out" ] || fail "photos entry: $out"
for line in "Name=Zwikko – own photos …" "Name[de]=Zwikko – eigene Fotos …" \
  "Exec=zwikko-deck --choose" "TryExec=zwikko-deck"; do
  grep -qxF "$line" "$photos" || fail "no line '$line' in $photos"
done

# The metainfo, read as XML.
xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
[ "$(xpath 'string(/component/id)')" = "$id" ] || fail "component id is not $id"
[ "$(xpath 'string(/component/launchable[@type="desktop-id"])')" = "$id.desktop" ] ||
  fail "metainfo does not launch $id.desktop"
[ "$(xpath 'string(/component/project_license)')" = GPL-3.0-or-later ] || fail "project licence"
for el in 'url[@type="homepage"]' developer_name 'content_rating[@type="oars-1.1"]'; do
  [ "$(xpath "count(/component/$el)")" -ge 1 ] || fail "metainfo has no $el"
done
for el in summary 'description/p' 'screenshots/screenshot/caption' 'releases/release/description/p'; do
  en=$(xpath "count(/component/$el[not(@xml:lang)])")
  de=$(xpath "count(/component/$el[@xml:lang='de'])")
  [ "$en" -ge 1 ] && [ "$en" = "$de" ] || fail "$el: $en English, $de German"
done

# The newest release is the version being built, dated as a date.
version=$(sed -n 's/^project(Zwikko VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ "$(xpath 'string(/component/releases/release[1]/@version)')" = "$version" ] ||
  fail "the newest release is not $version"
xpath 'string(/component/releases/release[1]/@date)' | grep -Eqx '[0-9]{4}-[0-9]{2}-[0-9]{2}' ||
  fail "release $version has no date"

# The screenshot is the one in docs/, at the size the metainfo states.
image='/component/screenshots/screenshot[@type="default"]/image'
url=$(xpath "string($image)")
[ "${url##*/}" = zwikko.png ] || fail "screenshot is $url, not zwikko.png"
size=$(xpath "string($image/@width)")x$(xpath "string($image/@height)")
[ "$(identify -format '%m %wx%h' "$src/docs/zwikko.png")" = "PNG $size" ] ||
  fail "docs/zwikko.png is not a $size PNG"

for n in 16 22 24 32 48 64 128 256; do
  f="$src/data/icons/zwikko-$n.png"
  [ "$(identify -format '%m %wx%h' "$f")" = "PNG ${n}x$n" ] || fail "$f is not a ${n}x$n PNG"
done
echo ok
