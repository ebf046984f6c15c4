#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt's own texts in the session's language: the deck tool's folder dialog reads
# German in a German session and English in another, and a refusal's message
# box offers its details in German. The texts are read from the screen by OCR.
source "$(dirname "$0")/session.sh"
start_display wm
[ -x "$BUILD_DIR/zwikko-deck" ] || fail "no $BUILD_DIR/zwikko-deck"
translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
[ -e "$translations/qtbase_de.qm" ] ||
  { log "SKIP: Qt's German translations (qt6-translations-l10n) are not installed"; exit 77; }

export HOME="$E2E_WORK/home" LANGUAGE='' LC_ALL='' LC_MESSAGES=''
export XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export ZWIKKO_PROGRAM="$BUILD_DIR/zwikko"
mkdir -p "$HOME"

# dialog_reads WINDOW WORDS...: each of the words (or phrases) shows in the window.
dialog_reads() {
  local window=$1 text word
  shift
  text=$(box_text "$window" | tr '\n' ' ')
  for word in "$@"; do
    grep -qiF -- "$word" <<<"$text" || fail "'$word' is not in the window: $text"
  done
}
# dialog_lacks WINDOW WORDS...: none of them shows (once it reads as it should).
dialog_lacks() {
  local window=$1 text word
  shift
  text=$(box_text "$window" | tr '\n' ' ')
  for word in "$@"; do
    ! grep -qiF -- "$word" <<<"$text" || fail "'$word' is in the window: $text"
  done
}

# LANG | the dialog's title | Qt's texts that show | those of the other language
# (the texts separated by commas)
german="Abbrechen,Suchen in,Dateien des Typs"
english="Cancel,Look in,Files of type"
sessions=(
  "de_DE.UTF-8|^Ordner mit Fotos|$german|$english"
  "C.UTF-8|^Choose a folder of photos|$english|$german"
)
for entry in "${sessions[@]}"; do
  IFS='|' read -r lang title shown foreign <<<"$entry"
  IFS=, read -r -a words <<<"$shown"
  IFS=, read -r -a others <<<"$foreign"
  log "case: LANG=$lang, the folder dialog"
  LANG="$lang" start_program "$BUILD_DIR/zwikko-deck" --choose
  dialog=$(wait_window "$title" 60)
  eventually 30 dialog_reads "$dialog" "${words[@]}"
  dialog_lacks "$dialog" "${others[@]}"
  kill "$APP_PID" && wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  wait_window_gone "$dialog"
done

log "case: a German refusal's box offers its details in German"
broken="$E2E_WORK/Kaputt"
mkdir -p "$broken"
sample=$(find "$BUILD_DIR" -maxdepth 1 -name '*.jpg' | sort | head -n1)
head -c 600 "$sample" >"$broken/halb.jpg"
LANG=de_DE.UTF-8 start_program "$BUILD_DIR/zwikko-deck" --choose
dialog=$(wait_window '^Ordner mit Fotos' 60)
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$broken"
xdotool key --clearmodifiers Return
box=$(wait_window 'eigene Fotos$' 60)
eventually 30 dialog_reads "$box" "brauchbaren Fotos" "Details einblenden"
dialog_lacks "$box" "Show Details"
press_return_in "$box"
wait_exit 30
expect_eq "$EXIT_CODE" 1 "exit code after the refusal"
log "ok"
