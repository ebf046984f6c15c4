#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/bootstrap against stand-ins for dpkg-query, apt-get, sudo and sleep:
# which dpkg states count as installed, that apt waits for the dpkg lock, and
# that an update meeting the lock of the package lists is tried again.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-bootstrap-test

mkdir "$work/bin"
# dpkg-query: every package in the state $STATE ("" for one dpkg does not know).
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
[ -n "$STATE" ] || { echo "dpkg-query: no packages found matching $4" >&2; exit 1; }
printf '%s' "$STATE"
STUB
# apt-get: records its arguments; an update fails on the lists lock while
# $work/locked-updates counts down.
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt.log"
case " \$* " in *" update "*)
  n=\$(cat "$work/locked-updates" 2>/dev/null || echo 0)
  if [ "\$n" -gt 0 ]; then
    echo \$((n - 1)) >"$work/locked-updates"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
  fi
esac
exit 0
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/sleep"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

# dpkg state | whether bootstrap calls apt
cases=(
  "installed|no"
  "triggers-pending|no"
  "triggers-awaited|no"
  "half-configured|yes"
  "unpacked|yes"
  "half-installed|yes"
  "config-files|yes"
  "not-installed|yes"
  "|yes"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r state calls <<<"$entry"
  rm -f "$work/apt.log"
  STATE=$state "$src/scripts/bootstrap" --all >"$work/out" 2>&1 || fail "state '$state': $(cat "$work/out")"
  if [ "$calls" = no ]; then
    [ ! -e "$work/apt.log" ] || fail "state '$state' counts as missing: $(cat "$work/apt.log")"
    [ ! -s "$work/out" ] || fail "state '$state': bootstrap printed $(cat "$work/out")"
  else
    [ -e "$work/apt.log" ] || fail "state '$state' counts as installed"
    while read -r line; do
      grep -q -- '-o DPkg::Lock::Timeout=[1-9]' <<<"$line" || fail "apt-get without a lock timeout: $line"
    done <"$work/apt.log"
  fi
done

# The lists are locked for three tries, then free: one install after four updates.
rm -f "$work/apt.log"
echo 3 >"$work/locked-updates"
STATE=not-installed "$src/scripts/bootstrap" >"$work/out" 2>&1 || fail "a locked update: $(cat "$work/out")"
[ "$(grep -c ' update' "$work/apt.log")" -eq 4 ] || fail "updates tried: $(cat "$work/apt.log")"
[ "$(grep -c ' install' "$work/apt.log")" -eq 1 ] || fail "installs: $(cat "$work/apt.log")"
# Any other failure of the update is not waited for.
rm -f "$work/apt.log" "$work/locked-updates"
printf '#!/bin/sh\necho "E: The repository is not signed." >&2\nexit 100\n' >"$work/bin/apt-get"
status=0
STATE=not-installed "$src/scripts/bootstrap" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a failing update: exit status $status"
grep -qF "The repository is not signed." "$work/out" || fail "apt's reason is not shown: $(cat "$work/out")"
echo "ok"
