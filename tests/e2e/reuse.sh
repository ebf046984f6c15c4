#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The source tree is REUSE-compliant: every file git tracks names its
# copyright and licence, in an SPDX header or in .reuse/dep5, and every
# licence named has its text in LICENSES/. Linted is a copy of exactly the
# files git tracks (as they stand in the work tree): build folders, whatever
# their names, and other files lying about in the tree are no sources.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-reuse
require_tools reuse
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "SKIP: $src is not a git work tree"; exit 77; }
"$src/scripts/copy-sources" "$work"
reuse --root "$work" lint
