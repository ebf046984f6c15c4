#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package as dpkg-buildpackage made it (debian_build): in section
# games, it depends on what the program links and on the fonts it loads and
# recommends Qt's Wayland plugin; the program is stripped and hardened (marked
# for control flow protection only as far as its start files are), its
# debugging symbols are in the -dbgsym package. Unpacked into a scratch root it
# has the games layout with the manual pages, copyright and changelog, and the
# program started through its link in usr/games finds the sample deck linked
# beside its real file and shows its window.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/debian_packages.sh"
require_tools g++ dpkg-deb dpkg-parsechangelog file man readelf hardening-check
SRC_DIR=$(cd "$E2E_DIR/../.." && pwd)
log "checking $(basename "$DEB")"

depends=$(dpkg-deb -f "$DEB" Depends)
log "Depends: $depends"
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for dep in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libexif12 libvips42 \
  fonts-liberation2; do
  grep -qxF "$dep" <<<"$depends_names" || fail "Depends lacks $dep"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
# field | value
fields=(
  "Package|zwikko"
  "Section|games"
  "Priority|optional"
  "Recommends|qt6-translations-l10n, qt6-wayland"
  "Version|$version"
)
for entry in "${fields[@]}"; do
  IFS='|' read -r field value <<<"$entry"
  expect_eq "$(dpkg-deb -f "$DEB" "$field")" "$value" "$field"
done
[ -n "$DBGSYM" ] || fail "no zwikko-dbgsym package"
expect_eq "$(dpkg-deb -f "$DBGSYM" Depends)" "zwikko (= $version)" "Depends of the -dbgsym package"

root="$E2E_WORK/root"
dpkg -x "$DEB" "$root"
lib="$root/usr/lib/games/zwikko"
share="$root/usr/share/games/zwikko"
program="$lib/zwikko"
file "$program" | grep -q 'ELF.*executable' || fail "usr/lib/games/zwikko/zwikko is not a program: $(file "$program")"
# Stripped: no symbol table and no .comment; the symbols are in the -dbgsym package.
sections=$(readelf -S -W "$program")
! grep -qE '\.(symtab|comment|debug_info) ' <<<"$sections" || fail "the program is not stripped"
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
grep -qF "./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" <<<"$(dpkg-deb -c "$DBGSYM")" ||
  fail "the -dbgsym package has no symbols for build id $build_id"
# Marked for control flow protection (IBT, shadow stack) exactly when every
# start file of the C library linked into it is: a mark beyond that would
# claim a protection the program's own start code does not have.
x86_features() { readelf -n "$1" 2>/dev/null | sed -n 's/.*x86 feature: *//p'; }
marked=yes
for crt in Scrt1.o crti.o crtbeginS.o crtendS.o crtn.o; do
  grep -q IBT <<<"$(x86_features "$(g++ -print-file-name="$crt")")" || marked=no
done
program_marked=no
grep -q IBT <<<"$(x86_features "$program")" && program_marked=yes
expect_eq "$program_marked" "$marked" "the program marked for IBT, as its start files are"
# As a user would check the command: through its link. Every protection is
# found; control flow integrity is reported as the mark stands.
cf=()
[ "$marked" = yes ] || cf=(--nocfprotection)
out=$(hardening-check "${cf[@]}" "$root/usr/games/zwikko") || fail "hardening-check: $out"
grep -q "Control flow integrity: $marked" <<<"$out" || fail "hardening-check: $out"

# link | where it points
links=(
  "usr/games/zwikko|../lib/games/zwikko/zwikko"
)
for f in "$share"/*.jpg; do
  links+=("usr/lib/games/zwikko/$(basename "$f")|../../../share/games/zwikko/$(basename "$f")")
done
for entry in "${links[@]}"; do
  IFS='|' read -r link target <<<"$entry"
  expect_eq "$(readlink "$root/$link")" "$target" "link $link"
  [ -e "$root/$link" ] || fail "link $link leads nowhere"
done
expect_eq "$(find "$share" -maxdepth 1 -type f -name '*.jpg' | wc -l)" 18 "sample pictures in usr/share/games/zwikko"
expect_eq "$(find "$lib" -maxdepth 1 -type l -name '*.jpg' | wc -l)" 18 "links to them in usr/lib/games/zwikko"
[ -x "$root/usr/games/zwikko-deck" ] || fail "no usr/games/zwikko-deck"
[ ! -e "$root/usr/bin" ] || fail "usr/bin in a games package: $(ls "$root/usr/bin")"
for f in share/applications/org.example.zwikko.desktop share/applications/org.example.zwikko.photos.desktop \
  share/metainfo/org.example.zwikko.metainfo.xml; do
  [ -f "$root/usr/$f" ] || fail "no usr/$f"
done
for n in 16 22 24 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${n}x$n/apps/zwikko.png" ] || fail "no ${n}x$n icon"
done
unexpected=$(cd "$root" && find . -type f -o -type l |
  grep -Ev '^\./usr/(lib/games/zwikko|games|share/(games/zwikko|applications|metainfo|icons|doc|man))/' || true)
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"

log "manual pages, copyright and changelog"
for page in zwikko zwikko-deck; do
  for lang in "" de/; do
    f="$root/usr/share/man/${lang}man6/$page.6.gz"
    [ -f "$f" ] || fail "no manual page ${lang}man6/$page.6.gz"
    zcat "$f" | cmp -s - "$SRC_DIR/docs/$lang$page.6" || fail "$page.6.gz is not docs/$lang$page.6"
  done
  # man finds the page of each command in the package's own tree.
  expect_eq "$(MANPATH="$root/usr/share/man" man -L en -w "$page")" \
    "$root/usr/share/man/man6/$page.6.gz" "man -w $page"
done
doc="$root/usr/share/doc/zwikko"
cmp -s "$doc/copyright" "$SRC_DIR/debian/copyright" || fail "usr/share/doc/zwikko/copyright"
expect_eq "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" "$version" \
  "the changelog's newest version"

log "the unpacked program, started through its link, shows its window without a shortfall box"
start_display
start_program "$root/usr/games/zwikko"
wait_window '^Zwikko  3\.0' >/dev/null
[ -z "$(find_window '^zwikko$')" ] || fail "a box came up: the program did not find its 18 pictures"
kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
APP_PID=""

log "zwikko-deck of the package starts the packaged program"
mkdir "$E2E_WORK/Fotos"
cp "$share"/*.jpg "$E2E_WORK/Fotos/"
export XDG_DATA_HOME="$E2E_WORK/share" XDG_CACHE_HOME="$E2E_WORK/cache"
env -u ZWIKKO_PROGRAM "$root/usr/games/zwikko-deck" "$E2E_WORK/Fotos" >/dev/null
ZWIKKO_PROGRAM="" start_program "$root/usr/games/zwikko-deck" --play Fotos
wait_window '^Zwikko  3\.0' >/dev/null
expect_eq "$(readlink -f "/proc/$APP_PID/exe")" "$(readlink -f "$program")" "the program zwikko-deck started"
log "ok"
