# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the deck tool's scripts after the script preamble.

# Writes $work/stand-in, the game as zwikko-deck starts it (--fit, --, the
# deck's folder): it writes the real files behind the folder's links to the
# file $PLAYS, one a line, and ends.
write_stand_in() {
  cat >"$work/stand-in" <<'EOF_GAME'
#!/usr/bin/env bash
[ "$1" = --fit ] && shift
[ "$1" = -- ] && shift
for f in "$1"/*.jpg; do if [ -e "$f" ]; then readlink -f -- "$f"; fi; done >"$PLAYS"
EOF_GAME
  chmod 755 "$work/stand-in"
}

# Whether the deck tool under test is built with the address sanitizer, which
# reserves far more address space than any limit a test sets, and whose
# resident size says nothing of the program's own.
deck_sanitized() {
  [ -n "${ASAN_OPTIONS:-}" ] || ldd "$build/zwikko-deck" 2>/dev/null | grep -q libasan
}
