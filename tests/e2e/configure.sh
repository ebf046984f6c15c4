#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/configure on build folders as they are found: a new one, one that an
# older build configured for Unix Makefiles (which CMake cannot switch in
# place), and one already configured for Ninja, where it prints nothing.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-configure-test
require_tools cmake ninja make
generator() { sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt"; }
# Configuring builds nothing: the tests are left out to keep it short.
options=(-DBUILD_TESTING=OFF)

# before | what scripts/configure says on standard error
cases=(
  "none|"
  "Unix Makefiles|configure: DIR was configured for Unix Makefiles; configuring it anew for Ninja"
  "Ninja|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r before said <<<"$entry"
  dir="$work/build-${before// /-}"
  if [ "$before" != none ]; then
    cmake -S "$src" -B "$dir" -G "$before" "${options[@]}" >/dev/null 2>&1 || fail "cmake -G '$before' failed"
  fi
  "$src/scripts/configure" "$dir" "${options[@]}" >"$work/out" 2>"$work/err" ||
    fail "scripts/configure on '$before': $(cat "$work/err")"
  [ "$(generator "$dir")" = Ninja ] || fail "'$before' is configured for '$(generator "$dir")'"
  [ -f "$dir/build.ninja" ] || fail "'$before': no build.ninja"
  [ ! -s "$work/out" ] || fail "'$before': standard output: $(cat "$work/out")"
  [ "$(cat "$work/err")" = "${said//DIR/$dir}" ] || fail "'$before': standard error: $(cat "$work/err")"
  # The second time, nothing is said.
  "$src/scripts/configure" "$dir" "${options[@]}" >"$work/out" 2>&1 || fail "configuring '$before' again"
  [ ! -s "$work/out" ] || fail "'$before', configured again: $(cat "$work/out")"
done
echo "ok"
