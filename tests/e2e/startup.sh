#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up as a player sees it: with too few pictures the shortfall box comes
# first and the main window only after it is closed; with a full deck the
# window comes straight up, maximised (under openbox), teal, with its icon, its
# menu bar and 36 cards. Before that, the command line: --help, --version and
# wrong arguments answered without a window, and the messages when there is no
# graphical session or the one named cannot be opened.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_display wm

MAIN_TITLE='^Zwikko  3\.0'
BOX_TITLE='^zwikko$'

# pictures | text of the box before the window ("" for none)
cases=(
  "5|Nur 5 von 18 Bildern gefunden"
  "0|Nur 0 von 18 Bildern gefunden"
  "18|"
)

check_main_window() {
  local main=$1 c r
  net_wm_state "$main" | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "window not maximised: $(net_wm_state "$main")"
  net_wm_state "$main" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "window not maximised: $(net_wm_state "$main")"
  xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window carries no 32 x 32 icon"
  locate_board "$main"
  expect_eq "$OUTER_W" "$SCREEN_W" "outer width of the maximised window"
  [ $((CY - WY)) -ge 10 ] || fail "no menu bar above the client area (client starts $((CY - WY)) px below the window's top)"
  [ "$(pixel $((WX + 5)) $((WY + 2)))" != "$TEAL" ] || fail "the menu bar is teal"
  expect_eq "$(screen_text "$WX" "$WY" 200 $((CY - WY)))" Spiel "the menu bar"
  expect_all_backs "after start-up"
  # The gap left of the first card and the space right of the captions are background.
  expect_eq "$(pixel $((CX + ORIGIN + 1)) $((CY + ORIGIN + 10)))" "$TEAL" "gap before the first card"
  expect_eq "$(pixel $((CX + WW - 3)) $((CY + WH / 2)))" "$TEAL" "background at the right edge"
}

box_reads() {
  local seen
  seen=$(box_text "$1")
  grep -qxF "$2" <<<"$seen" || fail "shortfall box with $count pictures reads '$seen', expected '$2'"
}

# The command line is answered without a window, and without a display, in
# the locale's language: LANG | arguments | exit code | standard output or
# error | its first line | a later line (the usage text after a wrong one).
cmdline=(
  "C.UTF-8|--help|0|out|Usage: zwikko [--fit] [FOLDER]|      --help     display this help and exit"
  "de_DE.UTF-8|--help|0|out|Aufruf: zwikko [--fit] [ORDNER]|      --help     diese Hilfe anzeigen und beenden"
  "C.UTF-8|--version|0|out|zwikko 3.0|Copyright (C) 2026 The Zwikko developers"
  "C.UTF-8|--bogus|2|err|zwikko: unbekannte Option „--bogus“ / unrecognized option '--bogus'|Usage: zwikko [--fit] [FOLDER]"
  "de_DE.UTF-8|--bogus|2|err|zwikko: unbekannte Option „--bogus“ / unrecognized option '--bogus'|Aufruf: zwikko [--fit] [ORDNER]"
  "C.UTF-8|eins zwei|2|err|zwikko: nur ein Ordner, bitte / only one folder, please|Usage: zwikko [--fit] [FOLDER]"
)
for entry in "${cmdline[@]}"; do
  IFS='|' read -r lang args code stream first later <<<"$entry"
  log "case: LANG=$lang zwikko $args"
  rc=0
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
    LANG="$lang" timeout 30 "$BUILD_DIR/zwikko" $args >"$E2E_WORK/out" 2>"$E2E_WORK/err" || rc=$?
  expect_eq "$rc" "$code" "exit code of zwikko $args"
  expect_eq "$(head -n1 "$E2E_WORK/$stream")" "$first" "first line of zwikko $args"
  tail -n +2 "$E2E_WORK/$stream" | grep -qxF -- "$later" || fail "zwikko $args lacks '$later': $(cat "$E2E_WORK/$stream")"
  other=err
  [ "$stream" = out ] || other=out
  [ ! -s "$E2E_WORK/$other" ] || fail "zwikko $args wrote to std$other: $(cat "$E2E_WORK/$other")"
done

# No graphical session named: one line in both languages and exit code 1.
# One named that cannot be opened (a display nothing answers on, a mistyped
# platform): Qt's reason first, then the program's line naming the cause.
NO_SESSION="zwikko: keine grafische Sitzung gefunden (weder DISPLAY noch WAYLAND_DISPLAY gesetzt) / no graphical session found (neither DISPLAY nor WAYLAND_DISPLAY set)"
silent=99
while [ -e "/tmp/.X$silent-lock" ] || [ -e "/tmp/.X11-unix/X$silent" ]; do silent=$((silent + 1)); done
folder=$(make_folder 18 "ohne Sitzung")
# environment | a line of Qt's reason ("" for none) | the program's line
sessions=(
  "-u DISPLAY||$NO_SESSION"
  "DISPLAY=||$NO_SESSION"
  "DISPLAY=:$silent|qt.qpa.xcb: could not connect to display :$silent|zwikko: auf der Anzeige DISPLAY=:$silent antwortet niemand / nobody answers on the display DISPLAY=:$silent"
  "QT_QPA_PLATFORM=xbc|qt.qpa.plugin: Could not find the Qt platform plugin \"xbc\" in \"\"|zwikko: das Qt-Plattformmodul „xbc“ aus QT_QPA_PLATFORM ist nicht installiert / the Qt platform plugin \"xbc\" named in QT_QPA_PLATFORM is not installed"
)
for entry in "${sessions[@]}"; do
  IFS='|' read -r how reason line <<<"$entry"
  log "case: graphical session $how"
  rc=0
  # shellcheck disable=SC2086
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $how timeout 30 "$folder/zwikko" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || rc=$?
  expect_eq "$rc" 1 "exit code ($how)"
  expect_eq "$(tail -n1 "$E2E_WORK/err")" "$line" "the program's line ($how)"
  if [ -z "$reason" ]; then
    expect_eq "$(wc -l <"$E2E_WORK/err")" 1 "lines on standard error ($how)"
  else
    head -n -1 "$E2E_WORK/err" | grep -qxF "$reason" || fail "Qt's reason is not shown ($how): $(cat "$E2E_WORK/err")"
  fi
  [ ! -s "$E2E_WORK/out" ] || fail "output on stdout ($how): $(cat "$E2E_WORK/out")"
done

for entry in "${cases[@]}"; do
  IFS='|' read -r count text <<<"$entry"
  log "case: $count pictures"
  folder=$(make_folder "$count" "deck $count")
  start_program "$folder/zwikko"
  if [ -n "$text" ]; then
    box=$(wait_window "$BOX_TITLE")
    [ -z "$(find_window "$MAIN_TITLE")" ] || fail "main window is shown while the shortfall box is open"
    eventually 30 box_reads "$box" "$text"
    press_return_in "$box"
    wait_window_gone "$box"
  fi
  main=$(wait_window "$MAIN_TITLE")
  [ -z "$(find_window "$BOX_TITLE")" ] || fail "a box is open beside the main window with $count pictures"
  eventually 30 check_main_window "$main"
  kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
done
log "ok"
