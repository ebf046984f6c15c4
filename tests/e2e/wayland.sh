#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A Wayland-only session (weston without a screen, no DISPLAY). Without Qt's
# Wayland plugin (hidden from the program by a qt.conf beside it) the program
# ends with exit code 1, Qt's reason (the missing plugin) and the line naming
# the session it could not open. With the plugin it opens its window natively:
# its Wayland requests title the toplevel and it keeps running.
source "$(dirname "$0")/session.sh"
require_tools weston
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -d "$plugins/platforms" ] || fail "no Qt platform plugins in $plugins"

export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="zwikko-$TEST_NAME"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$E2E_WORK/weston.log" 2>&1 &
# Ended by cleanup with the other servers.
XVFB_PID=$!
weston_listens() { [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(cat "$E2E_WORK/weston.log")"; }
EVERY=0.05 eventually 60 weston_listens
unset DISPLAY QT_QPA_PLATFORM
export WAYLAND_DISPLAY="$socket"
NOT_OPENED="zwikko: die grafische Sitzung (WAYLAND_DISPLAY=$socket) konnte nicht geöffnet werden / could not open the graphical session (WAYLAND_DISPLAY=$socket)"

log "case: no Wayland plugin"
hidden=$(make_folder 18 "ohne Wayland")
mkdir -p "$E2E_WORK/plugins/platforms"
for f in "$plugins"/platforms/*.so; do
  case "$(basename "$f")" in *wayland*) ;; *) ln -s "$f" "$E2E_WORK/plugins/platforms/" ;; esac
done
printf '[Paths]\nPlugins=%s\n' "$E2E_WORK/plugins" >"$hidden/qt.conf"
# environment | a line of Qt's reason
reasons=(
  "XDG_SESSION_TYPE=wayland|qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\""
  "QT_QPA_PLATFORM=wayland|qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\""
)
for entry in "${reasons[@]}"; do
  IFS='|' read -r how reason <<<"$entry"
  rc=0
  env "$how" timeout 30 "$hidden/zwikko" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || rc=$?
  expect_eq "$rc" 1 "exit code without the plugin ($how)"
  expect_eq "$(tail -n1 "$E2E_WORK/err")" "$NOT_OPENED" "the program's line ($how)"
  head -n -1 "$E2E_WORK/err" | grep -qxF "$reason" || fail "Qt's reason is not shown ($how): $(cat "$E2E_WORK/err")"
done

if [ ! -e "$plugins/platforms/libqwayland-generic.so" ]; then
  log "SKIP: the native run needs qt6-wayland"
  exit 77
fi
log "case: native, with the plugin"
folder=$(make_folder 18)
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland start_program "$folder/zwikko"
titled() { grep -qF 'xdg_toplevel@' "$E2E_WORK/program.log" && grep -q 'set_title("Zwikko  3\.0' "$E2E_WORK/program.log"; }
eventually 60 titled || fail "no Wayland toplevel titled Zwikko"
# A buffer attached and committed: the window has painted.
painted() { grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$E2E_WORK/program.log"; }
eventually 60 painted || fail "the Wayland window never got a buffer"
consistently 1 program_running
log "ok"
