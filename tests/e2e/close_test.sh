#!/usr/bin/env bash
# The close button ends the program, which first writes Tarnovex.ini beside
# itself: 37 CR LF lines holding the window's current place and everything
# else it read at start, byte for byte; without a settings file, the lines of a
# first start.
# Usage: close_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"

# name, settings file given (place, on top, euros to francs, method, units) or
# "none", what happens before the close: a drag by dx,dy, or a roll-up; and
# how the program is closed: its close button, or the window manager's close
# (Alt+F4), which must save the same way.
cases=(
  "dragged    100  80 FALSE TRUE  2 0 1 drag 40 30 button"
  "rolled-up  620 400 TRUE  FALSE 1 1 0 roll-up    button"
  "no-file    none drag -30 25                     button"
  "wide-codes  50  60 FALSE FALSE 0 1 1 none       button"
  "wm-close   300 200 TRUE  TRUE  2 1 1 drag -20 -30 alt-f4"
)
wide_codes=(-2147483648 2147483647 1234567 -123456 0 0 0 0 0 999999)

test_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

usual_codes=("${SETTINGS_CODES[@]}")
for row in "${cases[@]}"; do
  read -r name rest <<<"$row"
  SETTINGS_CODES=("${usual_codes[@]}")
  [ "$name" = wide-codes ] && SETTINGS_CODES=("${wide_codes[@]}")
  read -r -a fields <<<"$rest"
  if [ "${fields[0]}" = none ]; then
    xs_start_program "$exe"
    action=("${fields[@]:1}")
  else
    settings_write "$XS_TMP/$name.ini" "${fields[@]:0:7}"
    # The reader stops after line 37 and the writer writes 37 lines, so the
    # file can match the expected bytes only once the program has written it.
    printf 'ligne en trop\r\n' >>"$XS_TMP/$name.ini"
    xs_start_program "$exe" "$XS_TMP/$name.ini"
    action=("${fields[@]:7}")
  fi
  wid=$(xs_find_window "$XS_APP_PID" 20)
  if [ "${fields[0]}" != none ]; then
    xs_expect_geometry "$wid" "${fields[0]} ${fields[1]} 511 228" "$name: start"
  fi
  xs_step "$name-started"

  case "${action[0]}" in
    drag)
      read -r x y w h <<<"$(xs_geometry "$wid")"
      xs_drag_window "$wid" 300 12 "${action[1]}" "${action[2]}"
      xs_expect_geometry "$wid" "$((x + action[1])) $((y + action[2])) $w $h" "$name: drag"
      ;;
    roll-up)
      read -r x y w h <<<"$(xs_geometry "$wid")"
      xs_click_window "$wid" 462 12
      xs_expect_geometry "$wid" "$x $y $w 24" "$name: roll-up"
      ;;
  esac
  read -r x y _ <<<"$(xs_geometry "$wid")"
  xs_step "$name-before-close"

  if [ "${fields[0]}" = none ]; then
    settings_write_fresh "$XS_TMP/$name.expected" "$x" "$y"
  else
    settings_write "$XS_TMP/$name.expected" "$x" "$y" "${fields[@]:2:5}"
  fi

  if [ "${action[-1]}" = alt-f4 ]; then
    xdotool windowactivate "$wid" 2>/dev/null || true
    xs_wait_for 5 test_active "$wid" || xs_fail "$name: the window did not become active"
    xs_key alt+F4
  else
    xs_click_window "$wid" 496 12
  fi
  xs_wait_program_exit 20 || xs_fail "$name: the program still runs after the close (${action[-1]})"
  [ "$XS_APP_STATUS" = 0 ] ||
    xs_fail "$name: the program ended with status $XS_APP_STATUS: $(tail -n 20 "$XS_TMP/program.log")"
  xs_step "$name-closed"
  xs_expect_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/$name.expected"
  left=$(cd "$XS_APP_DIR" && ls -A | LC_ALL=C sort | tr '\n' ' ')
  expected_left=$(printf '%s\n' Tarnovex.ini "$(basename "$exe")" | LC_ALL=C sort | tr '\n' ' ')
  [ "$left" = "$expected_left" ] || xs_fail "$name: the folder holds $left"
  cp "$XS_APP_DIR/Tarnovex.ini" "$XS_ARTEFACTS/$name-Tarnovex.ini"
  xs_log "ok: $name: closed with status 0, Tarnovex.ini written for $x,$y"
done
