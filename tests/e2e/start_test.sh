#!/usr/bin/env bash
# The program starts in a real X server with a window manager: one visible,
# frameless window of 511 x 228 at its designed place, not above others, when
# no settings file lies beside it.
# Usage: start_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
source "$(dirname "$0")/lib/xsession.sh"

exe=$1
xs_init "$2"
xs_start_x
xs_start_wm

xs_start_program "$exe"
wid=$(xs_find_window)
xs_wait_geometry "$wid" "288 153 511 228" ||
  xs_fail "window at $(xs_geometry "$wid"), expected 288 153 511 228"
xs_screenshot start-without-settings

[ "$(xdotool getwindowname "$wid")" = Tarnovex ] || xs_fail "title $(xdotool getwindowname "$wid")"
state=$(xs_wm_state "$wid")
case "$state" in *_NET_WM_STATE_ABOVE*) xs_fail "on top without settings: $state" ;; esac
kill -0 "$XS_APP_PID" || xs_fail "the program ended by itself"
[ ! -e "$XS_APP_DIR/Tarnovex.ini" ] || xs_fail "a settings file appeared before any close"
xs_log "ok: window $wid at $(xs_geometry "$wid"), state [$state]"
