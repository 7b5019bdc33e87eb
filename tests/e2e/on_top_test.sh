#!/usr/bin/env bash
# The on-top button puts the window into the window manager's band of windows
# above the others (_NET_WM_STATE_ABOVE) and takes it out again, on the same X
# window, without moving or resizing it; a settings file that says TRUE starts
# the window in that band.
# Usage: on_top_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

above=_NET_WM_STATE_ABOVE
# name, line 3 of the settings file, place, whether the window starts above
cases=(
  "stored-false FALSE 100 80 no"
  "stored-true  TRUE  340 500 yes"
)

is_above() { xs_has_state "$1" "$above"; }
not_above() { ! xs_has_state "$1" "$above"; }

# expect_above <wid> <yes|no> <what>: waits for the state, or fails.
expect_above() {
  local check=is_above
  [ "$2" = yes ] || check=not_above
  xs_wait_for 5 "$check" "$1" || xs_fail "$3: above should be $2, state [$(xs_wm_state "$1")]"
}

for row in "${cases[@]}"; do
  read -r name flag left top start_above <<<"$row"
  settings_write "$XS_TMP/$name.ini" "$left" "$top" "$flag" FALSE 0 1 1
  xs_start_program "$exe" "$XS_TMP/$name.ini"
  wid=$(xs_find_window "$XS_APP_PID" 20)
  place="$left $top 511 228"
  xs_expect_geometry "$wid" "$place" "$name: start"
  expect_above "$wid" "$start_above" "$name: start"
  xs_step "$name-started"

  flipped=$([ "$start_above" = yes ] && echo no || echo yes)
  for expected in "$flipped" "$start_above"; do
    xs_click_window "$wid" 22 12
    expect_above "$wid" "$expected" "$name: after a click on the on-top button"
    [ "$(xs_find_window "$XS_APP_PID" 5)" = "$wid" ] || xs_fail "$name: the window was re-created"
    [ "$(xs_map_state "$wid")" = IsViewable ] || xs_fail "$name: the window is $(xs_map_state "$wid")"
    [ "$(xs_geometry "$wid")" = "$place" ] || xs_fail "$name: on top moved the window to $(xs_geometry "$wid")"
    xs_step "$name-above-$expected"
    xs_log "ok: $name: above=$expected, window $wid at $place"
  done

  kill -TERM "$XS_APP_PID"
  xs_wait_program_exit 20 || xs_fail "$name: the program did not end on TERM"
done
