#!/usr/bin/env bash
# On a Wayland desktop with XWayland the program prefers X, where it can place
# its window and keep it on top: under a headless weston with XWayland, with
# both WAYLAND_DISPLAY and DISPLAY set, the window shows on the X display and
# the program speaks no Wayland. With no X server answering it falls back to
# Wayland, and a platform the user chose (QT_QPA_PLATFORM or -platform) is
# obeyed. As a Wayland client it gives the desktop entry's id as its app id.
# Wayland traffic is seen through libwayland's WAYLAND_DEBUG log. Qt alone
# would pick Wayland in a Wayland session (XDG_SESSION_TYPE=wayland) and X
# outside one, so each case sets the session type that makes Qt's own choice
# the wrong one.
# Usage: wayland_test.sh <tarnovex executable> <app id> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"

exe=$1 id=$2
xs_init "$3"

plugin_dir=$(dirname "$(dirname "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)")")
[ -e "$plugin_dir/platforms/libqwayland-generic.so" ] ||
  xs_fail "Qt's Wayland plugin is missing (Debian's qt6-wayland): Qt could never pick Wayland and the test would show nothing"

# weston puts XWayland's socket there and does not create the folder itself.
if [ ! -d /tmp/.X11-unix ]; then mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; fi
export XDG_RUNTIME_DIR=$XS_TMP/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
socket=tarnovex-$$
weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 --no-config \
  >"$XS_TMP/weston.log" 2>&1 &
xs_track $!
xs_wait_for 20 grep -q 'xserver listening on display :' "$XS_TMP/weston.log" ||
  xs_fail "weston started no XWayland: $(cat "$XS_TMP/weston.log")"
xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$XS_TMP/weston.log" | head -n1)
[ -S "$XDG_RUNTIME_DIR/$socket" ] || xs_fail "no Wayland socket $socket"
export WAYLAND_DISPLAY=$socket
xs_log "weston on $WAYLAND_DISPLAY, XWayland on $xwayland_display"

# A display number with no server behind it.
no_x=:$((${xwayland_display#:} + 57))
while [ -e "/tmp/.X11-unix/X${no_x#:}" ]; do no_x=:$((${no_x#:} + 1)); done

mkdir -p "$XS_TMP/app"
cp "$exe" "$XS_TMP/app/tarnovex"

# start_program <DISPLAY> <XDG_SESSION_TYPE or "-"> <QT_QPA_PLATFORM or "-"> [args...]
start_program() {
  local display=$1 session=$2 qpa=$3
  shift 3
  local env=(env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP
    DISPLAY="$display" WAYLAND_DEBUG=client
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  [ "$session" = - ] || env+=(XDG_SESSION_TYPE="$session")
  [ "$qpa" = - ] || env+=(QT_QPA_PLATFORM="$qpa")
  (cd "$XS_TMP/app" && exec "${env[@]}" ./tarnovex "$@") >"$XS_TMP/program.log" 2>&1 &
  XS_APP_PID=$!
  xs_track "$XS_APP_PID"
}

stop_program() {
  kill -0 "$XS_APP_PID" 2>/dev/null || xs_fail "$1: the program ended by itself: $(tail -n 20 "$XS_TMP/program.log")"
  kill -TERM "$XS_APP_PID"
  xs_wait_program_exit 20 || xs_fail "$1: the program did not end on TERM"
}

# The toplevel's title and app id, in whichever order Qt sends them.
speaks_wayland() {
  grep -q "set_app_id(\"$id\")" "$XS_TMP/program.log" && grep -q 'set_title("Tarnovex")' "$XS_TMP/program.log"
}

# name | DISPLAY | XDG_SESSION_TYPE | QT_QPA_PLATFORM ("-" for unset) | arguments | where the window must show
cases=(
  "x-preferred        | $xwayland_display | wayland | -       |                   | x"
  "no-x-server        | $no_x             | -       | -       |                   | wayland"
  "no-display-at-all  |                   | -       | -       |                   | wayland"
  "user-chose-wayland | $xwayland_display | x11     | wayland |                   | wayland"
  "argument-wayland   | $xwayland_display | x11     | -       | -platform wayland | wayland"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name display session qpa args where <<<"$row"
  name=$(echo $name) display=$(echo $display) session=$(echo $session) qpa=$(echo $qpa) where=$(echo $where)
  read -r -a argv <<<"$args"
  start_program "$display" "$session" "$qpa" "${argv[@]}"
  if [ "$where" = x ]; then
    export DISPLAY=$display
    wid=$(xs_find_window "$XS_APP_PID" 20)
    [ "$(xdotool getwindowname "$wid")" = Tarnovex ] || xs_fail "$name: X window titled $(xdotool getwindowname "$wid")"
    # XWayland is rootless: only the window itself can be photographed.
    import -window "$wid" "$XS_ARTEFACTS/$name.png" || xs_fail "$name: cannot photograph window $wid"
    ! grep -q 'wl_display@' "$XS_TMP/program.log" || xs_fail "$name: the program spoke Wayland"
  else
    xs_wait_for 20 speaks_wayland ||
      xs_fail "$name: no Wayland toplevel titled Tarnovex with app id $id: $(grep -v '^\[' "$XS_TMP/program.log" | tail -n 20)"
    if [ "$display" = "$xwayland_display" ]; then
      export DISPLAY=$display
      [ -z "$(xdotool search --pid "$XS_APP_PID" 2>/dev/null)" ] || xs_fail "$name: a window appeared on X"
    fi
  fi
  stop_program "$name"
  xs_log "ok: $name on $where"
done
