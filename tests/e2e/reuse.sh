#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The source tree is REUSE-compliant: every file git tracks names its
# copyright and licence, in an SPDX header or in .reuse/dep5, and every
# licence named has its text in LICENSES/.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
command -v reuse >/dev/null || { echo "SKIP: reuse is not installed"; exit 77; }
# Outside git, reuse would read the build folders and everything else lying
# about in the tree as sources.
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "SKIP: $src is not a git work tree"; exit 77; }
reuse --root "$src" lint
