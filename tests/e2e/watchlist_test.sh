#!/usr/bin/env bash
# What is typed into the watchlist panel reaches Tarnovex.ini when the panel's
# close box is clicked, while the program keeps running; the close button
# writes the file again with the window's new place, and it saves what is
# typed into a panel still open.
# Usage: watchlist_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

# Window points: the watchlist button, the panel's close box, the close button,
# and the centres of a row's code, name and note fields (row r is 18 rows
# below row 1 up to row 7, 19 from row 8 on).
watch_button="89 12"
panel_close="496 34"
close_button="496 12"
code_x=29 name_x=124 note_x=349
row_y() { local r=$1; echo $((54 + 18 * (r - 1) + (r >= 8 ? 1 : 0))); }

# type_into <wid> <x> <y> <text>: replaces the field's text by the text.
type_into() {
  xs_click_window "$1" "$2" "$3"
  xs_key ctrl+a BackSpace
  xs_type "$4"
}

SETTINGS_CODES=(0 -5 0 31 7 0 0 0 0 120271)
SETTINGS_NAMES=("" "VALEUR NEGATIVE" "" "ABCDEFGHIJKLMNOPQR" "" "" "" "" "" "DERNIER")
SETTINGS_NOTES=("" "une note" "" "" "" "" "" "" "" "derniere note")
settings_write "$XS_TMP/prepared.ini" 100 80 FALSE TRUE 1 0 1
xs_start_program "$exe" "$XS_TMP/prepared.ini"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_expect_geometry "$wid" "100 80 511 228" "start"
xs_step closed-panel

xs_click_window "$wid" $watch_button
xs_step panel-open

# name, row, column x, typed text, what the file holds then (empty: as typed)
edits=(
  "first-code  1 $code_x 4711"
  "first-name  1 $name_x SOCIETE NOUVELLE"
  "first-note  1 $note_x achat le 3 mai, 25 titres"
  "second-code 2 $code_x 12AB:12"
  "sixth-name  6 $name_x X"
  "tenth-note  10 $note_x :"
)
for row in "${edits[@]}"; do
  read -r name r x text <<<"$row"
  stored=${text##*:}
  typed=${text%:*}
  [ "$stored" != "$text" ] || stored=$typed
  type_into "$wid" "$x" "$(row_y "$r")" "$typed"
  case $x in
    "$code_x") SETTINGS_CODES[r - 1]=${stored:-0} ;;
    "$name_x") SETTINGS_NAMES[r - 1]=$stored ;;
    "$note_x") SETTINGS_NOTES[r - 1]=$stored ;;
  esac
  xs_log "typed [$typed] into row $r ($name)"
done
xs_step typed

xs_click_window "$wid" $panel_close
settings_write "$XS_TMP/after-panel.ini" 100 80 FALSE TRUE 1 0 1
xs_wait_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/after-panel.ini" 10
kill -0 "$XS_APP_PID" || xs_fail "closing the panel ended the program"
[ "$(xs_find_window)" = "$wid" ] || xs_fail "closing the panel changed the window"
xs_step panel-closed-file-written
xs_log "ok: closing the panel wrote the typed rows"

# The close button writes the same rows again, now with the window's new place.
xs_drag_window "$wid" 300 12 70 -40
xs_expect_geometry "$wid" "170 40 511 228" "drag after the panel closed"
xs_click_window "$wid" $close_button
xs_wait_program_exit 20 || xs_fail "the program still runs after the close button"
[ "$XS_APP_STATUS" = 0 ] || xs_fail "the program ended with status $XS_APP_STATUS"
settings_write "$XS_TMP/after-close.ini" 170 40 FALSE TRUE 1 0 1
xs_expect_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/after-close.ini"
xs_log "ok: the close button rewrote the file at 170,40"

# Restarted from that file, the panel shows the stored rows; typing into an
# empty row and closing the program with the panel still open keeps the typing.
cp "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/restart.ini"
xs_start_program "$exe" "$XS_TMP/restart.ini"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_expect_geometry "$wid" "170 40 511 228" "restart"
xs_click_window "$wid" $watch_button
xs_step restarted-panel-open
type_into "$wid" "$code_x" "$(row_y 3)" "555"
type_into "$wid" "$name_x" "$(row_y 3)" "TROIS"
type_into "$wid" "$note_x" "$(row_y 3)" "ouverte"
SETTINGS_CODES[2]=555 SETTINGS_NAMES[2]=TROIS SETTINGS_NOTES[2]=ouverte
xs_step restarted-typed
xs_click_window "$wid" $close_button
xs_wait_program_exit 20 || xs_fail "the program still runs after the close button with the panel open"
[ "$XS_APP_STATUS" = 0 ] || xs_fail "the program ended with status $XS_APP_STATUS"
settings_write "$XS_TMP/panel-open-close.ini" 170 40 FALSE TRUE 1 0 1
xs_expect_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/panel-open-close.ini"
xs_log "ok: closing the program with the panel open saved row 3"
