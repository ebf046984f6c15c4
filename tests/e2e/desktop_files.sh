#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators, name the
# same application, and every icon size installed exists at its stated size.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
id=de.zwikko.Zwikko
for t in desktop-file-validate appstreamcli identify; do
  command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$src/data/$id.desktop" || fail "desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$src/data/$id.metainfo.xml" || fail "metainfo is not valid"

value() { sed -n "s/^$1=//p" "$src/data/$id.desktop"; }
[ "$(value Exec)" = zwikko ] || fail "Exec is '$(value Exec)'"
[ "$(value Icon)" = zwikko ] || fail "Icon is '$(value Icon)'"
[ "$(value Categories)" = "Game;CardGame;" ] || fail "Categories are '$(value Categories)'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$src/data/$id.metainfo.xml" ||
  fail "metainfo does not launch $id.desktop"

for n in 16 22 24 32 48 64 128 256; do
  f="$src/data/icons/zwikko-$n.png"
  [ "$(identify -format '%m %wx%h' "$f")" = "PNG ${n}x$n" ] || fail "$f is not a ${n}x$n PNG"
done
echo ok
