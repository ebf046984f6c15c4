#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: built from this build folder, it depends on what the
# program links and on the fonts it loads; unpacked into a scratch root it has
# the install layout with the manual pages, copyright and changelog, and the
# program started through its link in bin/ finds the sample deck beside its
# real file and shows its window.
source "$(dirname "$0")/session.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file man desktop-file-validate
SRC_DIR=$(cd "$E2E_DIR/../.." && pwd)
[ -f "$BUILD_DIR/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $BUILD_DIR"

log "building the package"
cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$E2E_WORK/out" >"$E2E_WORK/cpack.log" 2>&1 ||
  { cat "$E2E_WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$E2E_WORK/out" -maxdepth 1 -name 'zwikko_*.deb' | sed -n 1p)
[ -n "$deb" ] || fail "no zwikko_*.deb made"
log "made $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
log "Depends: $depends"
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for dep in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo fonts-liberation2; do
  grep -qxF "$dep" <<<"$depends_names" || fail "Depends lacks $dep"
done
expect_eq "$(dpkg-deb -f "$deb" Package)" zwikko "package name"
expect_eq "$(dpkg-deb -f "$deb" Section)" x11 "section"
expect_eq "$(dpkg-deb -f "$deb" Version)" "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")" "version"

root="$E2E_WORK/root"
dpkg -x "$deb" "$root"
lib="$root/usr/lib/zwikko"
file -L "$lib/zwikko" | grep -q 'ELF.*executable' || fail "usr/lib/zwikko/zwikko is not a program: $(file "$lib/zwikko")"
expect_eq "$(readlink "$root/usr/bin/zwikko")" ../lib/zwikko/zwikko "link usr/bin/zwikko"
[ -x "$root/usr/bin/zwikko-deck" ] || fail "no usr/bin/zwikko-deck"
expect_eq "$(find "$lib" -maxdepth 1 -name '*.jpg' | wc -l)" 18 "sample pictures in usr/lib/zwikko"
for f in share/applications/org.example.zwikko.desktop share/applications/org.example.zwikko.photos.desktop \
  share/metainfo/org.example.zwikko.metainfo.xml; do
  [ -f "$root/usr/$f" ] || fail "no usr/$f"
done
for n in 16 22 24 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${n}x$n/apps/zwikko.png" ] || fail "no ${n}x$n icon"
done
unexpected=$(cd "$root" && find . -type f | grep -Ev '^\./usr/(lib/zwikko|bin|share/(applications|metainfo|icons|doc|man))/' || true)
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
cmp -s "$doc/copyright" "$SRC_DIR/packaging/copyright" || fail "usr/share/doc/zwikko/copyright"
expect_eq "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" \
  "$(dpkg-deb -f "$deb" Version)" "the changelog's newest version"

log "the unpacked program, started through its link, shows its window without a shortfall box"
start_display
start_program "$root/usr/bin/zwikko"
wait_window '^Zwikko  3\.0' >/dev/null
[ -z "$(find_window '^zwikko$')" ] || fail "a box came up: the program did not find its 18 pictures"
kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
APP_PID=""

log "zwikko-deck of the package starts the packaged program"
mkdir "$E2E_WORK/Fotos"
cp "$lib"/*.jpg "$E2E_WORK/Fotos/"
export XDG_DATA_HOME="$E2E_WORK/share"
env -u ZWIKKO_PROGRAM "$root/usr/bin/zwikko-deck" "$E2E_WORK/Fotos" >/dev/null
ZWIKKO_PROGRAM="" start_program "$root/usr/bin/zwikko-deck" --play Fotos
wait_window '^Zwikko  3\.0' >/dev/null
expect_eq "$(readlink -f "/proc/$APP_PID/exe")" "$(readlink -f "$lib/zwikko")" "the program zwikko-deck started"
log "ok"
