#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every test of this build has a name `ctest -R` can pick alone: printable,
# without spaces, unique, and no parameterised case numbered instead of named
# by its suite's name generator (Suite/Test.Case/3).
source "$(dirname "$0")/../support/script_preamble.sh" zwikko-test-names
require_tools ctest
(cd "$build" && ctest -N) | sed -n 's/^ *Test *#[0-9]*: //p' >"$work/names"
[ -s "$work/names" ] || fail "ctest -N lists no tests in $build"
bad=$(grep -vE '^[A-Za-z0-9_./=-]+$' "$work/names" || true)
[ -z "$bad" ] || fail "names with spaces or raw bytes: $(head -n 5 <<<"$bad")"
numbered=$(grep -E '/[0-9]+(\.[A-Za-z0-9_.]+)?$' "$work/names" | grep -vE '\.ratio[0-9.]+$' || true)
[ -z "$numbered" ] || fail "parameterised cases without a name generator: $(head -n 5 <<<"$numbered")"
twice=$(sort "$work/names" | uniq -d)
[ -z "$twice" ] || fail "names given twice: $twice"
echo "ok"
