#!/usr/bin/env bash
# The roll-up button shrinks the window to its 24-row title strip and back to
# 228 rows without moving it or changing its width; the rolled-up window can
# still be dragged by its strip.
# Usage: roll_up_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

settings_write "$XS_TMP/prepared.ini" 100 80 FALSE FALSE 0 1 1
xs_start_program "$exe" "$XS_TMP/prepared.ini"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_expect_geometry "$wid" "100 80 511 228" "start"
xs_step full-height

xs_click_window "$wid" 462 12
xs_expect_geometry "$wid" "100 80 511 24" "first click on roll-up"
xs_step rolled-up

xs_drag_window "$wid" 300 12 30 20
xs_expect_geometry "$wid" "130 100 511 24" "drag while rolled up"
xs_step rolled-up-dragged

xs_click_window "$wid" 462 12
xs_expect_geometry "$wid" "130 100 511 228" "second click on roll-up"
xs_step unrolled

[ "$(xs_find_window)" = "$wid" ] || xs_fail "the window was re-created"
kill -0 "$XS_APP_PID" || xs_fail "the program ended"
xs_log "ok: 228 -> 24 -> dragged -> 228 on window $wid"
