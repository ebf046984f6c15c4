#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The source tree is REUSE-compliant: every file git tracks names its
# copyright and licence, in an SPDX header or in .reuse/dep5, and every
# licence named has its text in LICENSES/. Linted is a copy of exactly the
# files git tracks (as they stand in the work tree), made a git work tree of
# its own: with build folders of the names the README uses lying in it, holding
# files without any licence header, git status shows nothing new and a bare
# `reuse lint` passes, as it would in a developer's clone.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-reuse
require_tools reuse git
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "SKIP: $src is not a git work tree"; exit 77; }
"$src/scripts/copy-sources" "$work"
cd "$work"
git init -q
git add -A
for d in build build-sanitize build-fuzz build-bench build-clang out out-x; do
  mkdir -p "$d/sub"
  printf 'int main() {}\n' >"$d/sub/stray.cpp"
  printf 'CMAKE_PROJECT_NAME:STATIC=zwikko\n' >"$d/CMakeCache.txt"
done
untracked=$(git ls-files --others --exclude-standard)
[ -z "$untracked" ] || fail "git status lists build folders: $untracked"
reuse lint
