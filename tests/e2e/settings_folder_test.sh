#!/usr/bin/env bash
# The program started from a folder whose name is not valid UTF-8 finds that
# folder, as bytes, and its close button saves Tarnovex.ini there, not in the
# root folder nor in the user's configuration folder.
# Usage: settings_folder_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"
export XDG_CONFIG_HOME="$XS_TMP/config"
root_had_settings=no
[ -e /Tarnovex.ini ] && root_had_settings=yes

XS_APP_NAME=$'caf\xe9 \xff\xfe'
xs_start_program "$exe"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_step started
read -r x y _ <<<"$(xs_geometry "$wid")"
settings_write_fresh "$XS_TMP/expected.ini" "$x" "$y"

xs_click_window "$wid" 496 12
xs_wait_program_exit 20 || xs_fail "the program still runs after its close button"
[ "$XS_APP_STATUS" = 0 ] || xs_fail "the program ended with status $XS_APP_STATUS: $(tail -n 20 "$XS_TMP/program.log")"
xs_expect_file "$XS_APP_DIR/Tarnovex.ini" "$XS_TMP/expected.ini"
[ ! -e "$XDG_CONFIG_HOME/Tarnovex/Tarnovex.ini" ] || xs_fail "the settings went to the configuration folder"
[ "$root_had_settings" = yes ] || [ ! -e /Tarnovex.ini ] || xs_fail "the settings went to /Tarnovex.ini"
xs_log "ok: Tarnovex.ini written in the non-UTF-8 folder for $x,$y"
