#!/usr/bin/env bash
# zwikko-deck FOLDER copies the program into a folder of one's own photos: the
# copy runs and is the program; the photos are untouched; folders it cannot
# write to, non-folders and missing folders are refused with exit code 1.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZWIKKO_BUILD_DIR:?}
deck="$src/scripts/zwikko-deck"
work=$(mktemp -d "${TMPDIR:-/tmp}/zwikko-deck-test-XXXXXX")
chmod 755 "$work"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
fail() { echo "FAIL: $*" >&2; exit 1; }
export ZWIKKO_PROGRAM="$build/zwikko"
[ -x "$ZWIKKO_PROGRAM" ] || fail "no program at $ZWIKKO_PROGRAM"

# A folder of photos, with blanks and an apostrophe in its name and theirs.
photos="$work/Fotos vom Sommer's Ende"
mkdir -p "$photos/unter ordner"
for name in "Strand 1.jpg" "Berg.JPG" "kein bild.txt" "unter ordner/tief.jpg"; do
  head -c 3000 /dev/urandom >"$photos/$name"
done
before=$(cd "$photos" && find . -type f -exec sha256sum {} + | sort)

out=$("$deck" "$photos") || fail "zwikko-deck refused a writable folder: $out"
cmp -s "$photos/zwikko" "$ZWIKKO_PROGRAM" || fail "the copy is not the program"
[ -x "$photos/zwikko" ] || fail "the copy is not executable"
grep -qF "$(printf '%q' "$photos/zwikko")" <<<"$out" || fail "no start command in: $out"
after=$(cd "$photos" && find . -type f ! -name zwikko -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "photos changed: $(diff <(echo "$before") <(echo "$after"))"
[ -z "$(find "$photos" -name '.zwikko-*')" ] || fail "a temporary file was left behind"

# Run twice: the copy is replaced, still the program.
"$deck" "$photos" >/dev/null || fail "a second run failed"
cmp -s "$photos/zwikko" "$ZWIKKO_PROGRAM" || fail "the copy of the second run is not the program"

# Refusals: what is passed | how it is made | the message (fixed string)
mkdir "$work/schreibgeschützt"
chmod 555 "$work/schreibgeschützt"
touch "$work/eine datei.jpg"
refusals=(
  "$work/schreibgeschützt|zwikko-deck: cannot write to folder $work/schreibgeschützt"
  "$work/eine datei.jpg|zwikko-deck: not a folder: $work/eine datei.jpg"
  "$work/gibt es nicht|zwikko-deck: no such folder: $work/gibt es nicht"
)
as_user=()
# root may write anywhere: the read-only folder is tried as an ordinary user,
# with copies of the script and the program that user can reach (the clone
# may lie in a folder only root may enter).
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: setpriv is needed when run as root"; exit 77; }
  cp "$ZWIKKO_PROGRAM" "$work/zwikko-program"
  cp "$deck" "$work/zwikko-deck"
  export ZWIKKO_PROGRAM="$work/zwikko-program"
  deck="$work/zwikko-deck"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
for entry in "${refusals[@]}"; do
  IFS='|' read -r folder message <<<"$entry"
  rc=0
  err=$("${as_user[@]}" "$deck" "$folder" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 1 ] || fail "exit code $rc for $folder, expected 1"
  [ "$err" = "$message" ] || fail "message for $folder: '$err', expected '$message'"
done
[ -z "$(ls -A "$work/schreibgeschützt")" ] || fail "something was written to the read-only folder"

# Usage errors.
for args in "" "a b"; do
  rc=0
  # shellcheck disable=SC2086
  "$deck" $args >/dev/null 2>&1 || rc=$?
  [ "$rc" -eq 1 ] || fail "exit code $rc for arguments '$args', expected 1"
done
echo ok
