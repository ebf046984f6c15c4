#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Under openbox: after the first restore the window takes its described bounds,
# and what the user does next holds at once: a resize 0.3 s after the restore
# and a drag of the title bar at 0.8 s are still in place seconds later, when
# any settling of the restored frame is long over. The board follows the new
# width and presses still find their cards.
source "$(dirname "$0")/session.sh"
source "$E2E_DIR/board.sh"
start_under_window_manager
wait_state "$main" maximised
eventually 30 check_board "$main"

xdotool windowactivate --sync "$main" 2>/dev/null || true
restored_at=$EPOCHREALTIME
xdotool key --clearmodifiers alt+F5
wait_state "$main" restored
EVERY=0.02 eventually 30 outer_is "$main" "441,204 760x602"
log "described bounds taken $(seconds_since "$restored_at") s after the restore"

sleep_until "$restored_at" 0.3
log "resize to a client of 700 x 500 at $(seconds_since "$restored_at") s"
xdotool windowsize "$main" 700 500
EVERY=0.02 eventually 30 client_size "$main" 700x500

sleep_until "$restored_at" 0.8
window_geometry "$main"
frame_extents "$main"
from_x=$WX from_y=$WY
title_x=$((WX + 150)) title_y=$((WY - FT / 2))
log "drag the title bar by (120, 80) at $(seconds_since "$restored_at") s"
xdotool mousemove --sync "$title_x" "$title_y" mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --sync $((title_x + 30 * step)) $((title_y + 20 * step))
done
xdotool mouseup 1
EVERY=0.02 eventually 30 client_at "$main" "$((from_x + 120)),$((from_y + 80))"
moved=$(outer_geometry "$main")
log "the user's geometry: $moved"

# Watch well past the moment the program once stopped re-applying its bounds.
consistently "$(awk -v s="$(seconds_since "$restored_at")" 'BEGIN { print (s < 5.5 ? 5.5 - s : 0) }')" \
  outer_is "$main" "$moved"
log "still at $moved $(seconds_since "$restored_at") s after the restore"

eventually 30 check_board "$main"
expect_eq "$OUTER_W" "$((700 + FL + FR))" "outer width after the resize"
click_card 2 3
wait_card 2 3 face

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_exit
expect_eq "$EXIT_CODE" 0 "exit code after closing the window"
log "ok"
