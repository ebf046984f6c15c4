# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced first by the end-to-end scripts that need no display: strict mode,
# the source tree $src, the build tree $build, fail, require_tools, and a
# scratch folder $work (named after $1) that goes at the end, read-only parts
# and all.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZWIKKO_BUILD_DIR:?}
fail() { echo "FAIL: $*" >&2; exit 1; }
# Exit code 77: CTest reports the test as skipped.
require_tools() {
  local t
  for t in "$@"; do command -v "$t" >/dev/null || { echo "SKIP: $t is not installed"; exit 77; }; done
}
work=$(mktemp -d "${TMPDIR:-/tmp}/$1-XXXXXX")
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
