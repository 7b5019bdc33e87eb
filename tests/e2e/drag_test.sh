#!/usr/bin/env bash
# The window moves with a paced left-button drag that starts in its title
# strip (columns 104 to 448, rows 0 to 24, edges included) by exactly the
# drag, and not at all when the press lands just outside the strip.
# Usage: drag_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

settings_write "$XS_TMP/prepared.ini" 100 80 FALSE TRUE 0 1 1
xs_start_program "$exe" "$XS_TMP/prepared.ini"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_expect_geometry "$wid" "100 80 511 228" "start at the stored place"
xs_step start-at-100-80

# name, window point of the press, drag
inside=(
  "left-top-corner   104  0  40  30"
  "right-bottom-edge 448 24 -25  45"
  "middle            200 10  60 -20"
)
# Just left of the strip, just right of it, one row below it. Each is followed
# by a drag inside, so a press outside that moved the window late would still
# show in the place after the next drag.
outside=(
  "left-of-strip  103 10  50 40"
  "right-of-strip 449 10 -50 40"
  "below-strip    200 25  30 50"
)
follow="300 12 -15 -10"

for row in "${inside[@]}"; do
  read -r name rx ry dx dy <<<"$row"
  read -r x y w h <<<"$(xs_geometry "$wid")"
  xs_drag_window "$wid" "$rx" "$ry" "$dx" "$dy"
  xs_expect_geometry "$wid" "$((x + dx)) $((y + dy)) $w $h" "drag from $name ($rx,$ry) by $dx,$dy"
  xs_step "dragged-from-$name"
  xs_log "ok: drag from $name ($rx,$ry) by $dx,$dy moved the window to $(xs_geometry "$wid")"
done

for row in "${outside[@]}"; do
  read -r name rx ry dx dy <<<"$row"
  before=$(xs_geometry "$wid")
  xs_drag_window "$wid" "$rx" "$ry" "$dx" "$dy"
  [ "$(xs_geometry "$wid")" = "$before" ] || xs_fail "press at $name ($rx,$ry) moved the window to $(xs_geometry "$wid")"
  xs_step "pressed-at-$name"
  read -r fx fy fdx fdy <<<"$follow"
  read -r x y w h <<<"$before"
  xs_drag_window "$wid" "$fx" "$fy" "$fdx" "$fdy"
  xs_expect_geometry "$wid" "$((x + fdx)) $((y + fdy)) $w $h" "drag inside after the press at $name"
  xs_log "ok: press at $name ($rx,$ry) left the window in place"
done

kill -0 "$XS_APP_PID" || xs_fail "the program ended"
cmp -s "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/prepared.ini" || xs_fail "dragging rewrote the settings file"
