#!/usr/bin/env bash
# Every function of the window from the keyboard alone, through the X server
# (xdotool), as a user without a mouse: on top, roll up, the about panel and
# its refusals, minimise, the converter, a calculation, the method and unit
# lists, the direction, clear, the watchlist with its sites' menu (Shift+F10)
# closed by Escape, which saves, and Ctrl+Q, which saves and ends. No click
# anywhere; the result and the converter are read over AT-SPI.
# Usage: keyboard_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"
xs_start_accessibility

settings_write "$XS_TMP/start.ini" 100 80 FALSE FALSE 0 1 1
xs_start_program "$exe" "$XS_TMP/start.ini"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_expect_geometry "$wid" "100 80 511 228" "start"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
xs_wait_for 5 test "$(xdotool getactivewindow)" = "$wid" || xs_fail "the window did not take the keyboard"
xs_wait_for 20 xs_atspi text "Résultat" || xs_fail "the program is not on the accessibility bus"

not_above() { ! xs_has_state "$wid" _NET_WM_STATE_ABOVE; }
# stays <seconds> <command...>: the command holds for the whole time.
stays() {
  local until=$((SECONDS + $1))
  shift
  while ((SECONDS < until)); do
    "$@" || return 1
    sleep 0.1
  done
}
full="100 80 511 228" rolled="100 80 511 24"

xs_key ctrl+t
xs_wait_for 5 xs_has_state "$wid" _NET_WM_STATE_ABOVE || xs_fail "Ctrl+T: not above"
xs_key ctrl+t
xs_wait_for 5 not_above || xs_fail "Ctrl+T again: still above"
xs_log "ok: Ctrl+T on and off"

xs_key ctrl+r
xs_expect_geometry "$wid" "$rolled" "Ctrl+R"
xs_step rolled-up
xs_key F1
xs_key ctrl+r
xs_expect_geometry "$wid" "$full" "Ctrl+R again"
xs_log "ok: Ctrl+R rolls up and down"

# The about panel refuses the roll-up until Escape closes it.
xs_key F1
xs_step about-open
xs_key ctrl+r
stays 1 test "$(xs_geometry "$wid")" = "$full" || xs_fail "Ctrl+R rolled up under the about panel"
xs_key Escape
xs_step about-closed
xs_key ctrl+r
xs_expect_geometry "$wid" "$rolled" "Ctrl+R after Escape"
xs_key ctrl+r
xs_expect_geometry "$wid" "$full" "Ctrl+R after Escape, down"
xs_log "ok: F1 opens the about panel, which refuses Ctrl+R; Escape closes it"

xs_key ctrl+m
xs_wait_for 5 xs_iconic "$wid" || xs_fail "Ctrl+M: not minimised"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
xs_wait_for 5 bash -c "! xprop -id $wid WM_STATE | grep -q Iconic" || xs_fail "not restored"
xs_expect_geometry "$wid" "$full" "restored"
xs_log "ok: Ctrl+M minimises"

# The converter, then a calculation in the entries that Tab reaches from it.
xs_key alt+c
xs_type 100
xs_wait_for 5 bash -c "[ \"\$(/usr/bin/python3 $here/lib/atspi.py text $XS_APP_PID 'Contre-valeur en euros')\" = 15.24 ]" ||
  xs_fail "Alt+C then 100: the converter shows [$(xs_atspi text 'Contre-valeur en euros')]"
xs_key ctrl+i
xs_wait_for 5 bash -c "[ \"\$(/usr/bin/python3 $here/lib/atspi.py text $XS_APP_PID 'Contre-valeur en francs')\" = 655.96 ]" ||
  xs_fail "Ctrl+I: the converter does not show 100 euros in francs"
xs_key Tab
xs_type 1000
xs_key Tab
xs_type 33
xs_key Return
xs_wait_for 5 bash -c "/usr/bin/python3 $here/lib/atspi.py text $XS_APP_PID 'Résultat' | grep -q '30 actions'" ||
  xs_fail "Enter: no result [$(xs_atspi text 'Résultat')]"
xs_step calculated
xs_key ctrl+n
xs_wait_for 5 bash -c "[ -z \"\$(/usr/bin/python3 $here/lib/atspi.py text $XS_APP_PID 'Résultat')\" ]" ||
  xs_fail "Ctrl+N: the result stays"
xs_log "ok: Alt+C, Ctrl+I, Tab, Enter and Ctrl+N"

# The method list and the unit lists: Alt+M, Alt+2, Alt+3, then the arrows choose.
xs_key alt+m Down
xs_key alt+2 Up
xs_key alt+3 Up
xs_step lists-chosen

# The watchlist: Tab reaches the first code, Shift+F10 opens the sites' menu
# over it, Escape closes the menu and then the panel, which saves.
xs_key ctrl+l
xs_step watchlist-open
xs_key Tab
xs_key ctrl+a
xs_type 4711
xs_key shift+F10
menu_open() { [ "$(xdotool search --onlyvisible --pid "$XS_APP_PID" 2>/dev/null | wc -l)" -ge 2 ]; }
xs_wait_for 5 menu_open || xs_fail "Shift+F10: no menu"
xs_step sites-menu
xs_key Escape
xs_wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --pid $XS_APP_PID | wc -l) -eq 1 ]" || xs_fail "Escape left the menu open"
xs_key Escape
SETTINGS_CODES[0]=4711
# Method 2 chosen, row 2 in francs; row 3 in francs: "%" is the third unit.
settings_write "$XS_TMP/expected.ini" 100 80 FALSE TRUE 1 0 0
xs_wait_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/expected.ini" 10
xs_step watchlist-closed
xs_log "ok: Alt+M, Alt+2, Alt+3, Ctrl+L, Tab, Shift+F10, Escape saved the watchlist"

xs_key ctrl+q
xs_wait_program_exit 20 || xs_fail "Ctrl+Q did not end the program"
[ "$XS_APP_STATUS" = 0 ] || xs_fail "the program ended with status $XS_APP_STATUS"
xs_expect_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/expected.ini"
xs_log "ok: Ctrl+Q saved and ended"
