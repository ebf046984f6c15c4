#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian packages the way `make package` does (scripts/package,
# dpkg-buildpackage), into tests/e2e/debian/ of this build folder, for the
# tests of the package that follow it.
source "$(dirname "$0")/session.sh"
require_tools dpkg-buildpackage dh git
out="$BUILD_DIR/tests/e2e/debian"
rm -rf -- "$out"
mkdir -p "$out"
BUILD_DIR="$out" "$E2E_DIR/../../scripts/package" >"$E2E_WORK/package.log" 2>&1 ||
  { cat "$E2E_WORK/package.log" >&2; fail "scripts/package failed"; }
log "made $(cd "$out" && echo ./*.deb)"
