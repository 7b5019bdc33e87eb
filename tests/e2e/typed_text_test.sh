#!/usr/bin/env bash
# Text that reaches a field by a dead key, the clipboard or the mouse selection
# passes the field's filter as typed keys do: on a real X server, through Qt's
# compose input method, the X clipboard and the primary selection, a code field
# keeps only a code's digits and a note keeps the composed letter; the file
# written at the panel's close says so.
# Usage: typed_text_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

# Window points: the watchlist button, the panel's close box, and the centres
# of a row's code and note fields.
watch_button="89 12"
panel_close="496 34"
code_x=29 note_x=349
row_y() { echo $((54 + 18 * ($1 - 1))); }

# A French keyboard, where "^" is a dead key: xdotool then presses a key of the
# layout. For a key missing from the layout it binds a spare key code and unbinds
# it at once, and under load the program read the key after the unbinding (the
# composed letter was lost). The input method composes dead keys following the
# locale's compose table.
setxkbmap -layout fr || xs_fail "cannot set a French keyboard"
export LANG=C.UTF-8
xs_start_program "$exe"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_click_window "$wid" $watch_button
xs_step panel-open

# Row 1's code: a composed "ê" between two digits is left out.
xs_click_window "$wid" "$code_x" "$(row_y 1)"
xs_type 1
xs_key dead_circumflex e
xs_type 2
# Row 1's note holds the composed letter.
xs_click_window "$wid" "$note_x" "$(row_y 1)"
xs_key dead_circumflex e
# Row 2's note holds a ticker and a grouped number, copied to the clipboard and
# pasted into row 2's code, which keeps the digits only.
xs_click_window "$wid" "$note_x" "$(row_y 2)"
xs_type "MC 3 456"
xs_key ctrl+a ctrl+c
xs_click_window "$wid" "$code_x" "$(row_y 2)"
xs_key ctrl+v
# Row 3's note holds one word of letters and digits; a double click selects it
# and a middle click pastes that selection into row 3's code, digits only.
xs_click_window "$wid" "$note_x" "$(row_y 3)"
xs_type "A1B2"
read -r win_x win_y _ <<<"$(xs_geometry "$wid")"
xdotool mousemove $((win_x + 215)) $((win_y + $(row_y 3)))
sleep 0.05
xdotool click --repeat 2 --delay 80 1
sleep 0.2
xs_click_window "$wid" "$code_x" "$(row_y 3)" 2
xs_step typed

xs_click_window "$wid" $panel_close
SETTINGS_CODES=(12 3456 12 0 0 0 0 0 0 0)
SETTINGS_NAMES=("" "" "" "" "" "" "" "" "" "")
SETTINGS_NOTES=($'\xea' "MC 3 456" "A1B2" "" "" "" "" "" "" "")
settings_write "$XS_TMP/expected.ini" 288 153 FALSE FALSE 0 1 1
xs_wait_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/expected.ini" 10
xs_log "ok: the composed letter and the pasted ticker left the code fields with digits only"
