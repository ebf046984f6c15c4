#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole round trip on this machine (needs root, changes the system):
# installs the package with apt-get, finds the commands in /usr/games and the
# manual pages, runs hardening-check on /usr/games/zwikko, starts the installed
# program under Xvfb from the desktop entry's command and wins a pair, removes
# the package and checks that nothing of it is left.
#     sudo tests/e2e/deb-roundtrip.sh [path/to/zwikko_*.deb]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export ZWIKKO_BUILD_DIR=${ZWIKKO_BUILD_DIR:-$here/../../build}
deb=${1:-}
if [ -z "$deb" ]; then
  BUILD_DIR="$ZWIKKO_BUILD_DIR" "$here/../../scripts/package" >/dev/null
  deb=$(ls -t "$ZWIKKO_BUILD_DIR"/zwikko_*.deb | sed -n 1p)
fi
deb=$(readlink -f "$deb")
source "$here/session.sh"
source "$here/board.sh"
[ "$(id -u)" -eq 0 ] || fail "run as root: it installs and removes the package"
dpkg-query -W zwikko >/dev/null 2>&1 && fail "zwikko is installed already; remove it first"

# However the test ends, the package does not stay installed.
remove_package() {
  local status=$?
  if dpkg-query -W zwikko >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq zwikko >/dev/null 2>&1
  fi
  (exit "$status")
  cleanup
}
trap remove_package EXIT

log "installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$E2E_WORK/apt.log" 2>&1 ||
  { cat "$E2E_WORK/apt.log" >&2; fail "apt-get install failed"; }
mapfile -t owned < <(dpkg -L zwikko | while read -r p; do [ -d "$p" ] || echo "$p"; done)
# A user's PATH as Debian's /etc/profile sets it (root's has no /usr/games).
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
for command in zwikko zwikko-deck; do
  [ "$(PATH=$user_path command -v "$command")" = "/usr/games/$command" ] ||
    fail "$command is not in /usr/games on a user's PATH"
done
for page in zwikko zwikko-deck; do
  [ "$(man -w "$page" 2>/dev/null)" = "/usr/share/man/man6/$page.6.gz" ] || fail "man $page finds no page"
done
if command -v hardening-check >/dev/null; then
  out=$(hardening-check /usr/games/zwikko) || fail "hardening-check: $out"
  log "$out"
fi
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.example.zwikko.desktop)

log "starting '$exec_line' as the menu would"
start_display
read -ra menu_command <<<"$exec_line"
start_program "$(PATH=$user_path command -v "${menu_command[0]}")" "${menu_command[@]:1}"
main=$(wait_window '^Zwikko  3\.0')
[ -z "$(find_window '^zwikko$')" ] || fail "a box came up: the installed program did not find its pictures"
log "playing: the pair of the first card is found and won"
locate_board "$main"
find_partner 0 0
click_beside_board
wait_card 0 0 empty
wait_card "$PAIR_C" "$PAIR_R" empty
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=""

log "removing"
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq zwikko >>"$E2E_WORK/apt.log" 2>&1 ||
  { cat "$E2E_WORK/apt.log" >&2; fail "apt-get remove failed"; }
left=()
for p in "${owned[@]}" /usr/lib/games/zwikko /usr/share/games/zwikko /usr/share/doc/zwikko; do
  if [ -e "$p" ] || [ -L "$p" ]; then left+=("$p"); fi
done
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
log "ok: installed, ran and removed without a trace (${#owned[@]} files)"
