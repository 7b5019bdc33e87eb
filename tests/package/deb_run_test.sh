#!/usr/bin/env bash
# The packaged program runs for a normal user: the .deb is unpacked into a
# scratch root, and its /usr/bin/tarnovex started as an unprivileged user
# under Xvfb with openbox. Its window's class is the desktop entry's
# StartupWMClass; the close button ends it, and the settings go to that user's
# ~/.config/Tarnovex/Tarnovex.ini, not beside the program, whose folder the
# user cannot write. Needs root, to act as another user; skipped otherwise.
# Usage: deb_run_test.sh <tarnovex .deb> <app id> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/../e2e/lib/xsession.sh"
deb=$1 id=$2

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: running the package as another user needs root"
  exit 77
fi
[ -f "$deb" ] || xs_fail "no package $deb"

# A throwaway account with no home and no login, created once and kept.
user=tarnovex-test
if ! id -u "$user" >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
    id -u "$user" >/dev/null 2>&1 || xs_fail "cannot create the user $user"
fi
uid=$(id -u "$user") gid=$(id -g "$user")

xs_init "$3"
# The user must reach the unpacked program and own a home and a runtime folder.
chmod 755 "$XS_TMP"
root=$XS_TMP/root home=$XS_TMP/home run=$XS_TMP/run
dpkg-deb -x "$deb" "$root" || xs_fail "cannot unpack $deb"
mkdir -p "$home" "$run"
chown "$uid:$gid" "$home" "$run"
chmod 700 "$home" "$run"
setpriv --reuid "$uid" --regid "$gid" --clear-groups test -w "$root/usr/bin" &&
  xs_fail "the user can write the program's folder; the test would not show the config folder"

xs_start_x
xs_start_wm
setpriv --reuid "$uid" --regid "$gid" --clear-groups \
  env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$run" "$root/usr/bin/tarnovex" >"$XS_TMP/program.log" 2>&1 &
XS_APP_PID=$!
xs_track "$XS_APP_PID"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_step started

wm_class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
desktop_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
[ "$wm_class" = "\"tarnovex\", \"$desktop_class\"" ] ||
  xs_fail "WM_CLASS is $wm_class, the desktop entry expects class $desktop_class"

xs_click_window "$wid" 496 12
xs_wait_program_exit 20 || xs_fail "the close button did not end the program"
[ "$XS_APP_STATUS" = 0 ] || xs_fail "the program ended with status $XS_APP_STATUS: $(cat "$XS_TMP/program.log")"

ini=$home/.config/Tarnovex/Tarnovex.ini
[ -f "$ini" ] || xs_fail "no $ini; the home holds: $(find "$home" | tr '\n' ' ')"
[ "$(stat -c %u "$ini")" = "$uid" ] || xs_fail "$ini is not the user's"
[ "$(grep -c $'\r$' "$ini")" = 37 ] && [ "$(wc -l <"$ini")" = 37 ] || xs_fail "$ini has not 37 CR LF lines"
[ ! -e "$root/usr/bin/Tarnovex.ini" ] || xs_fail "a settings file appeared beside the program"
cp "$ini" "$XS_ARTEFACTS/Tarnovex.ini"
xs_log "ok: settings in the user's $ini, window class $wm_class"
