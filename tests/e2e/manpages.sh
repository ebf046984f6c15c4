#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual pages zwikko(6) and zwikko-deck(6), in English and German: man
# renders them without a warning, their NAME lines make whatis entries, they
# name the version being built, a translation documents the same options as
# the English page, and `cmake --install` puts them where man finds them.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-man
require_tools man lexgrog cmake

options() { grep -o '\\-\\-[a-z]*' "$1" | sort -u; }
version=$(sed -n 's/^project(Zwikko VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
for lang in "" de/; do
  for page in zwikko zwikko-deck; do
    f="$src/docs/$lang$page.6"
    [ -f "$f" ] || fail "no docs/$lang$page.6"
    # Both ways man is used: lintian's check (UTF-8, troff output) and a terminal.
    warnings=$( { man --warnings -E UTF-8 -l -Tutf8 -Z "$f" >/dev/null; } 2>&1)
    [ -z "$warnings" ] || fail "$lang$page.6: $warnings"
    warnings=$( { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$f" >/dev/null; } 2>&1)
    [ -z "$warnings" ] || fail "$lang$page.6 in a terminal: $warnings"
    whatis=$(lexgrog "$f") || fail "$lang$page.6 has no whatis entry: $whatis"
    grep -q ": \"$page - [[:alpha:]]" <<<"$whatis" || fail "$lang$page.6: bad whatis entry $whatis"
    th=$(grep -m1 '^\.TH ' "$f") || fail "$lang$page.6 has no .TH line"
    grep -q "^\.TH [A-Z\\\\-]* 6 [0-9-]* \"Zwikko $version\"" <<<"$th" ||
      fail "$lang$page.6 is not a section 6 page of Zwikko $version: $th"
    [ -z "$lang" ] || [ "$(options "$f")" = "$(options "$src/docs/$page.6")" ] ||
      fail "$lang$page.6 documents other options than $page.6: $(options "$f" | tr '\n' ' ')"
  done
done

# Installed, man finds each page by the command's name, in either language.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
man_dir="$work/root/usr/share/man"
for page in zwikko zwikko-deck; do
  for lang in en de; do
    expected="$man_dir/man6/$page.6.gz"
    [ $lang = en ] || expected="$man_dir/$lang/man6/$page.6.gz"
    found=$(MANPATH="$man_dir" man -L "$lang" -w "$page" 2>&1) || fail "man -L $lang -w $page: $found"
    [ "$found" = "$expected" ] || fail "man -L $lang -w $page: $found"
  done
  text=$(MANPATH="$man_dir" MANWIDTH=80 man -L de "$page" 2>&1 | col -b)
  grep -q "^ÜBERSICHT" <<<"$text" || fail "man -L de $page shows no ÜBERSICHT: $text"
done
echo ok
