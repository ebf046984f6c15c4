#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's lintian accepts the upload dpkg-buildpackage made (debian_build),
# checked as `lintian build/*.changes` checks it: the .changes, its .buildinfo
# and both packages, found beside it. No error and no warning; hints of lower
# levels (info, pedantic, experimental) are printed, not failed.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/debian_packages.sh"
require_tools lintian
[ -n "$CHANGES" ] || fail "no zwikko_*.changes beside $(basename "$DEB")"
for f in $(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $5 }' "$CHANGES"); do
  [ -f "$DEBIAN_OUT/$f" ] || fail "$(basename "$CHANGES") names $f, which is not beside it"
done
grep -q '\.buildinfo$' <<<"$(awk '/^Files:/,0' "$CHANGES")" || fail "the .changes names no .buildinfo"

log "lintian $(lintian --version | awk '{print $2}') on $(basename "$CHANGES")"
# Exit status 1 is a tag at the levels named; anything else non-zero is lintian
# failing to run, which must not pass either.
status=0
lintian --fail-on error,warning --display-info --display-experimental --pedantic \
  --tag-display-limit 0 "$CHANGES" >"$E2E_WORK/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$E2E_WORK/lintian.log" >&2 || true
[ "$status" -eq 0 ] || fail "lintian exit status $status: errors or warnings above"
! grep -q '^[EW]: ' "$E2E_WORK/lintian.log" || fail "lintian reported errors or warnings"
log "ok"
