#!/usr/bin/env bash
# The minimise button makes the window an icon of the window manager; when the
# window is activated again it comes back at the same place and size, still
# above other windows, and its buttons work. Twice, since each press of the
# button arms its own restore.
# Usage: minimise_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

place="200 150 511 228"
settings_write "$XS_TMP/prepared.ini" 200 150 TRUE FALSE 0 1 1
xs_start_program "$exe" "$XS_TMP/prepared.ini"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_expect_geometry "$wid" "$place" "start"
xs_wait_for 5 xs_has_state "$wid" _NET_WM_STATE_ABOVE || xs_fail "not above at start: [$(xs_wm_state "$wid")]"
xs_step shown

hidden() { xs_iconic "$1" && [ "$(xs_map_state "$1")" = IsUnMapped ]; }
shown() { ! xs_iconic "$1" && [ "$(xs_map_state "$1")" = IsViewable ]; }

for round in 1 2; do
  xs_click_window "$wid" 479 12
  xs_wait_for 5 hidden "$wid" || xs_fail "round $round: not minimised: $(xs_map_state "$wid"), $(xprop -id "$wid" WM_STATE)"
  xs_has_state "$wid" _NET_WM_STATE_HIDDEN || xs_fail "round $round: no _NET_WM_STATE_HIDDEN: [$(xs_wm_state "$wid")]"
  [ -z "$(xdotool search --onlyvisible --pid "$XS_APP_PID" 2>/dev/null)" ] || xs_fail "round $round: a window still shows"
  xs_step "round-$round-minimised"

  xdotool windowactivate "$wid" 2>/dev/null || true
  xs_wait_for 5 shown "$wid" || xs_fail "round $round: not restored: $(xs_map_state "$wid"), $(xprop -id "$wid" WM_STATE)"
  xs_expect_geometry "$wid" "$place" "round $round: restored"
  xs_has_state "$wid" _NET_WM_STATE_ABOVE || xs_fail "round $round: restored without on top: [$(xs_wm_state "$wid")]"
  ! xs_has_state "$wid" _NET_WM_STATE_HIDDEN || xs_fail "round $round: still hidden: [$(xs_wm_state "$wid")]"
  [ "$(xs_find_window)" = "$wid" ] || xs_fail "round $round: the window was re-created"
  xs_step "round-$round-restored"

  # The restored window answers its buttons.
  xs_click_window "$wid" 462 12
  xs_expect_geometry "$wid" "200 150 511 24" "round $round: roll-up after the restore"
  xs_click_window "$wid" 462 12
  xs_expect_geometry "$wid" "$place" "round $round: unroll after the restore"
  xs_log "ok: round $round: minimised, restored at $place above others, roll-up works"
done
kill -0 "$XS_APP_PID" || xs_fail "the program ended"
