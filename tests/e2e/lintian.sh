#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's lintian accepts the packages dpkg-buildpackage made (debian_build):
# no error and no warning. Hints of lower levels (info, pedantic, experimental)
# are printed, not failed.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/debian_packages.sh"
require_tools lintian
debs=("$DEB")
[ -z "$DBGSYM" ] || debs+=("$DBGSYM")

log "lintian $(lintian --version | awk '{print $2}') on ${debs[*]##*/}"
# Exit status 1 is a tag at the levels named; anything else non-zero is lintian
# failing to run, which must not pass either.
status=0
lintian --fail-on error,warning --display-info --display-experimental --pedantic \
  --tag-display-limit 0 "${debs[@]}" >"$E2E_WORK/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$E2E_WORK/lintian.log" >&2 || true
[ "$status" -eq 0 ] || fail "lintian exit status $status: errors or warnings above"
! grep -q '^[EW]: ' "$E2E_WORK/lintian.log" || fail "lintian reported errors or warnings"
log "ok"
