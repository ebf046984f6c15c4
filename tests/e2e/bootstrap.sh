#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/bootstrap against stand-ins for dpkg-query, apt-get, sudo and sleep:
# which dpkg states count as installed; what each list asks apt to install
# (recommendations left out, each larger list holding the run list, the
# package build only what it needs); that apt waits for the dpkg lock; that an
# update meeting the lock of the package lists is tried again for a quarter of
# an hour and no longer, and that any other failure of the update is not.
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-bootstrap-test

mkdir "$work/bin"
# dpkg-query: every package in the state $STATE ("" for one dpkg does not know).
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
[ -n "$STATE" ] || { echo "dpkg-query: no packages found matching $4" >&2; exit 1; }
printf '%s' "$STATE"
STUB
# apt-get: records its arguments; an update fails on the lists lock while
# $work/locked-updates counts down, and for another reason while
# $work/unsigned exists.
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt.log"
case " \$* " in *" update "*)
  if [ -e "$work/unsigned" ]; then
    echo "E: The repository is not signed." >&2
    exit 100
  fi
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
printf '#!/bin/sh\necho "$1" >>"%s/sleep.log"\n' "$work" >"$work/bin/sleep"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

# Runs scripts/bootstrap with the arguments given, every package in dpkg state
# $STATE, from fresh logs; sets STATUS.
bootstrap() {
  rm -f "$work/apt.log" "$work/sleep.log"
  STATUS=0
  "$src/scripts/bootstrap" "$@" >"$work/out" 2>&1 || STATUS=$?
}
updates() { grep -c ' update' "$work/apt.log" || true; }
# The packages the one install of the last run asked for, one a line.
installed() {
  [ "$(grep -c ' install ' "$work/apt.log")" -eq 1 ] || fail "installs: $(cat "$work/apt.log")"
  grep ' install ' "$work/apt.log" | tr ' ' '\n' | sed -n '/^install$/,$p' | grep -v -e '^install$' -e '^-'
}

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
  STATE=$state bootstrap --all
  [ "$STATUS" -eq 0 ] || fail "state '$state': $(cat "$work/out")"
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

# What each list installs: recommendations are left out (they would pull in
# desktops' worth of packages), the run list is part of every larger one, and
# the package build gets its tools and the build dependencies but no test tools.
export STATE=not-installed
bootstrap
[ "$STATUS" -eq 0 ] || fail "bootstrap: $(cat "$work/out")"
grep ' install ' "$work/apt.log" | grep -q -- ' --no-install-recommends ' ||
  fail "the install takes recommendations: $(cat "$work/apt.log")"
run_list=$(installed | sort)
for p in g++ cmake ninja-build qt6-base-dev libjpeg62-turbo-dev libvips-dev; do
  grep -qxF "$p" <<<"$run_list" || fail "the run list lacks $p: $run_list"
done
# option | packages it must install beside the run list | packages it must not
lists=(
  "--package|dpkg-dev debhelper libexif-dev libjpeg-dev pkgconf|clang weston tesseract-ocr imagemagick xvfb lintian libgtest-dev"
  "--all|dpkg-dev debhelper libjpeg-dev libgtest-dev xvfb weston clang lintian|"
)
for entry in "${lists[@]}"; do
  IFS='|' read -r option more fewer <<<"$entry"
  bootstrap "$option"
  [ "$STATUS" -eq 0 ] || fail "bootstrap $option: $(cat "$work/out")"
  grep ' install ' "$work/apt.log" | grep -q -- ' --no-install-recommends ' ||
    fail "$option: the install takes recommendations: $(cat "$work/apt.log")"
  list=$(installed | sort)
  lacking=$(comm -23 <(echo "$run_list") <(echo "$list"))
  [ -z "$lacking" ] || fail "bootstrap $option does not install the run list's $lacking"
  for p in $more; do grep -qxF "$p" <<<"$list" || fail "bootstrap $option does not install $p"; done
  for p in $fewer; do ! grep -qxF "$p" <<<"$list" || fail "bootstrap $option installs $p"; done
done

# The lists are locked for a number of tries, then free. Another update holds
# them for a quarter of an hour at most: 90 tries 10 s apart.
expect() { [ "$1" = "$2" ] || fail "lists locked $held times: $3 $1, expected $2 ($(tail -n 3 "$work/out"))"; }
# tries the lock is held | updates run | exit status
locks=(
  "3|4|0"
  "89|90|0"
  "90|90|1"
  "500|90|1"
)
for entry in "${locks[@]}"; do
  IFS='|' read -r held runs status <<<"$entry"
  echo "$held" >"$work/locked-updates"
  bootstrap
  expect "$STATUS" "$status" "exit status"
  expect "$(updates)" "$runs" "updates"
  expect "$(awk '{ s += $1 } END { print s + 0 }' "$work/sleep.log" 2>/dev/null || echo 0)" \
    $((10 * (runs - 1))) "seconds waited"
  if [ "$status" -eq 0 ]; then
    installed >/dev/null
  else
    ! grep -q ' install ' "$work/apt.log" || fail "lists locked $held times: installed all the same"
  fi
done
rm -f "$work/locked-updates"

# Any other failure of the update is shown at once, neither waited for nor tried again.
touch "$work/unsigned"
bootstrap
[ "$STATUS" -eq 1 ] || fail "a failing update: exit status $STATUS"
grep -qF "The repository is not signed." "$work/out" || fail "apt's reason is not shown: $(cat "$work/out")"
[ "$(updates)" -eq 1 ] || fail "a failing update was tried $(updates) times"
[ ! -e "$work/sleep.log" ] || fail "a failing update was waited for: $(cat "$work/sleep.log")"
echo "ok"
