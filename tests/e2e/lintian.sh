#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's lintian accepts the package built from this build folder: no error
# and no warning. Hints of lower levels (info, pedantic) are printed, not failed.
source "$(dirname "$0")/session.sh"
require_tools cpack lintian
[ -f "$BUILD_DIR/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $BUILD_DIR"

cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$E2E_WORK/out" >"$E2E_WORK/cpack.log" 2>&1 ||
  { cat "$E2E_WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$E2E_WORK/out" -maxdepth 1 -name 'zwikko_*.deb' | sed -n 1p)
[ -n "$deb" ] || fail "no zwikko_*.deb made"

log "lintian $(lintian --version | awk '{print $2}') on $(basename "$deb")"
# Exit status 1 is a tag at the levels named; anything else non-zero is lintian
# failing to run, which must not pass either.
status=0
lintian --fail-on error,warning --display-info --display-experimental --pedantic \
  --no-tag-display-limit "$deb" >"$E2E_WORK/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$E2E_WORK/lintian.log" >&2 || true
[ "$status" -eq 0 ] || fail "lintian exit status $status: errors or warnings above"
! grep -q '^[EW]: ' "$E2E_WORK/lintian.log" || fail "lintian reported errors or warnings"
log "ok"
