# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash disable=SC2034  # a library: its variables are read by the tests
# Sourced by the tests of the package, after session.sh: DEB and DBGSYM name
# the packages the debian_build test made, CHANGES the .changes beside them.
DEBIAN_OUT="$BUILD_DIR/tests/e2e/debian"
DEB=$(find "$DEBIAN_OUT" -maxdepth 1 -name 'zwikko_*.deb' 2>/dev/null | sed -n 1p)
DBGSYM=$(find "$DEBIAN_OUT" -maxdepth 1 -name 'zwikko-dbgsym_*.deb' 2>/dev/null | sed -n 1p)
CHANGES=$(find "$DEBIAN_OUT" -maxdepth 1 -name 'zwikko_*.changes' 2>/dev/null | sed -n 1p)
if [ -z "$DEB" ]; then
  require_tools dpkg-buildpackage dh
  fail "no zwikko_*.deb in $DEBIAN_OUT: the debian_build test makes it"
fi
