#!/usr/bin/env bash
# The manual pages zwikko(6) and zwikko-deck(6): man renders them without a
# warning, their NAME lines make whatis entries, they name the version being
# built, and `cmake --install` puts them where man finds them.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZWIKKO_BUILD_DIR:?}
for t in man lexgrog cmake; do
  command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zwikko-man-XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

version=$(sed -n 's/^project(Zwikko VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
for page in zwikko zwikko-deck; do
  f="$src/docs/$page.6"
  # Both ways man is used: lintian's check (UTF-8, troff output) and a terminal.
  warnings=$( { man --warnings -E UTF-8 -l -Tutf8 -Z "$f" >/dev/null; } 2>&1)
  [ -z "$warnings" ] || fail "$page.6: $warnings"
  warnings=$( { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$f" >/dev/null; } 2>&1)
  [ -z "$warnings" ] || fail "$page.6 in a terminal: $warnings"
  whatis=$(lexgrog "$f") || fail "$page.6 has no whatis entry: $whatis"
  grep -q ": \"$page - [a-z]" <<<"$whatis" || fail "$page.6: bad whatis entry $whatis"
  th=$(grep -m1 '^\.TH ' "$f") || fail "$page.6 has no .TH line"
  grep -q "^\.TH [A-Z\\\\-]* 6 [0-9-]* \"Zwikko $version\"" <<<"$th" ||
    fail "$page.6 is not a section 6 page of Zwikko $version: $th"
done

# Installed, man finds each page by the command's name.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
for page in zwikko zwikko-deck; do
  found=$(MANPATH="$work/root/usr/share/man" man -w "$page" 2>&1) || fail "man -w $page: $found"
  [ "$found" = "$work/root/usr/share/man/man6/$page.6.gz" ] || fail "man -w $page: $found"
  text=$(MANPATH="$work/root/usr/share/man" MANWIDTH=80 man "$page" 2>&1 | col -b)
  grep -q "^SYNOPSIS" <<<"$text" || fail "man $page shows no SYNOPSIS: $text"
done
echo ok
