#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A Wayland-only session (weston without a screen, no DISPLAY). Without Qt's
# Wayland plugin (hidden from the program by a qt.conf beside it), with a
# mistyped platform or a socket that is not there, the program ends with exit
# code 1, Qt's reason and the program's line naming the cause. With the plugin
# it opens its window natively: its Wayland requests title the toplevel, give
# it the desktop entry's id as app_id, and it keeps running; the deck tool's
# folder dialog carries the id of the deck's entry.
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
not_installed() { # PLUGIN [named]: the program's line for a platform plugin that is missing
  local de="" en=""
  [ -z "${2:-}" ] || { de="aus QT_QPA_PLATFORM " en="named in QT_QPA_PLATFORM "; }
  echo "zwikko: das Qt-Plattformmodul „$1“ ${de}ist nicht installiert / the Qt platform plugin \"$1\" ${en}is not installed"
}
missing="$XDG_RUNTIME_DIR/nobody-$socket (WAYLAND_DISPLAY=nobody-$socket)"

log "case: no Wayland plugin"
hidden=$(make_folder 18 "ohne Wayland")
mkdir -p "$E2E_WORK/plugins/platforms"
for f in "$plugins"/platforms/*.so; do
  case "$(basename "$f")" in *wayland*) ;; *) ln -s "$f" "$E2E_WORK/plugins/platforms/" ;; esac
done
printf '[Paths]\nPlugins=%s\n' "$E2E_WORK/plugins" >"$hidden/qt.conf"
plain=$(make_folder 18 "mit Wayland")
# folder | environment | a line of Qt's reason | the program's line
reasons=(
  "$hidden|XDG_SESSION_TYPE=wayland|qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"|$(not_installed wayland)"
  "$hidden|QT_QPA_PLATFORM=wayland|qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"|$(not_installed wayland named)"
  "$plain|QT_QPA_PLATFORM=wayand|qt.qpa.plugin: Could not find the Qt platform plugin \"wayand\" in \"\"|$(not_installed wayand named)"
  "$plain|WAYLAND_DISPLAY=nobody-$socket|Failed to create wl_display (No such file or directory)|zwikko: der Wayland-Socket $missing fehlt / the Wayland socket $missing does not exist"
)
for entry in "${reasons[@]}"; do
  IFS='|' read -r where how reason line <<<"$entry"
  log "case: $how"
  rc=0
  env "$how" timeout 30 "$where/zwikko" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || rc=$?
  expect_eq "$rc" 1 "exit code ($how)"
  expect_eq "$(tail -n1 "$E2E_WORK/err")" "$line" "the program's line ($how)"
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
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org\.example\.zwikko")' "$E2E_WORK/program.log" ||
  fail "the toplevel's app_id is not the desktop entry's: $(grep -o 'set_app_id([^)]*)' "$E2E_WORK/program.log")"
# A buffer attached and committed: the window has painted.
painted() { grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$E2E_WORK/program.log"; }
eventually 60 painted || fail "the Wayland window never got a buffer"
consistently 1 program_running
kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
APP_PID=""

log "case: the deck tool's folder dialog"
export HOME="$E2E_WORK/home"
mkdir -p "$HOME"
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland start_program "$BUILD_DIR/zwikko-deck" --choose
deck_id() { grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org\.example\.zwikko\.photos")' "$E2E_WORK/program.log"; }
eventually 60 deck_id || fail "the dialog's app_id is not the deck entry's: $(grep -o 'set_app_id([^)]*)' "$E2E_WORK/program.log")"
log "ok"
