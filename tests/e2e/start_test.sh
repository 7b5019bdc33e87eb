#!/usr/bin/env bash
# The program starts in a real X server with a window manager: one visible,
# frameless window of 511 x 228, not above others, at its designed place when
# no settings file lies beside it, else at the stored place, unless that place
# would put the whole title strip off the screen. Starting writes nothing.
# Usage: start_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

# name, stored place or "none", where the window comes up on a 1280 x 1024 screen
cases=(
  "no-file          none none    288 153"
  "stored           100 80       100 80"
  "at-the-origin    0 0          0 0"
  "strip-half-left  -300 500     -300 500"
  "strip-on-bottom  700 1000     700 1000"
  "wholly-left      -600 300     288 153"
  "wholly-below     100 1024     288 153"
  "far-away         -2147483648 2147483647 288 153"
)

for row in "${cases[@]}"; do
  read -r name left top ex ey <<<"$row"
  if [ "$left" = none ]; then
    xs_start_program "$exe"
  else
    settings_write "$XS_TMP/$name.ini" "$left" "$top" FALSE FALSE 0 1 1
    xs_start_program "$exe" "$XS_TMP/$name.ini"
  fi
  wid=$(xs_find_window "$XS_APP_PID" 20)
  xs_expect_geometry "$wid" "$ex $ey 511 228" "$name"
  xs_step "$name"

  [ "$(xdotool getwindowname "$wid")" = Tarnovex ] || xs_fail "$name: title $(xdotool getwindowname "$wid")"
  ! xs_has_state "$wid" _NET_WM_STATE_ABOVE || xs_fail "$name: on top: [$(xs_wm_state "$wid")]"
  kill -0 "$XS_APP_PID" || xs_fail "$name: the program ended by itself"
  if [ "$left" = none ]; then
    [ ! -e "$XS_APP_DIR/Tarnovex.ini" ] || xs_fail "$name: a settings file appeared before any close"
  else
    xs_expect_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/$name.ini"
  fi
  xs_log "ok: $name: window $wid at $(xs_geometry "$wid")"
  kill -TERM "$XS_APP_PID"
  xs_wait_program_exit 20 || xs_fail "$name: the program did not end on TERM"
done
