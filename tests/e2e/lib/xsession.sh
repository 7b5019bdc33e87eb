# shellcheck shell=bash
# A private X session for end-to-end tests: its own Xvfb and openbox, the
# program copied beside a prepared settings file, and helpers that find,
# measure, drag, click and photograph its window. Source it, call xs_init,
# then the other helpers; everything started here is stopped by pid when the
# test's shell exits, whatever the outcome.
#
# Measured with Xvfb 21.1.7, openbox 3.6.1 and xdotool 3.20160805 on Debian 12,
# with a frameless 511 x 228 Qt 6.4 window that calls startSystemMove() on a
# left press in columns 104 to 448, rows 0 to 24:
#   - Xvfb wrote its display number to -displayfd 0.3 to 0.8 s after start,
#     openbox published _NET_SUPPORTING_WM_CHECK 0.3 to 0.6 s after its own;
#     both took up to 2 s while two builds shared the machine, and a whole
#     screenshot 1.6 s. A start-and-look test runs in about 8 s.
#   - The window came up exactly where the program put it: xwininfo's absolute
#     upper-left 288,153 and 511 x 228 (openbox adds no frame to an
#     undecorated window), _NET_WM_STATE empty; `xdotool search --onlyvisible
#     --pid` gave that one window.
#   - The paced drag of xs_drag (press, 100 ms, 8 px steps 30 ms apart,
#     release) by 40,30 from window point 200,10 moved the window by exactly
#     40,30 in 40 of 40 tries, startSystemMove() returning true each time; the
#     same drag chained in one xdotool call moved it 1 time in 10. A drag from
#     row 25 did not move it.
#   - On exit, TERM stops Xvfb cleanly: its /tmp/.X<n>-lock and socket go.
#   - A test shell killed with SIGKILL left nothing behind: the watchdog
#     killed Xvfb, openbox and the program within a second. A TERM reaches the
#     shell's trap only when its foreground command ends (58 s late behind a
#     `sleep 60`), so tests wait in short steps, as the helpers here do.
# Needs: xvfb openbox xdotool x11-utils imagemagick; for the accessibility
# helpers, dbus at-spi2-core python3-gi gir1.2-atspi-2.0.

XS_PIDS=()
XS_TMP=
XS_ARTEFACTS=
XS_APP_PID=
XS_APP_STATUS=
XS_APP_DIR=
XS_STEP=0

xs_log() { printf 'xsession: %s\n' "$*" >&2; }

xs_fail() {
  xs_log "FAIL: $*"
  exit 1
}

# xs_init <artefact folder>: scratch folder, artefact folder and the trap.
xs_init() {
  XS_ARTEFACTS=$1
  mkdir -p "$XS_ARTEFACTS"
  # Only this run's pictures and files stay, so none can be taken for a fresh one.
  rm -f "$XS_ARTEFACTS"/*.png "$XS_ARTEFACTS"/*.actual "$XS_ARTEFACTS"/*.expected "$XS_ARTEFACTS"/*.ini
  XS_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tarnovex-e2e.XXXXXX")
  : >"$XS_TMP/pids"
  trap xs_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  xs_start_watchdog
}

# xs_start_session <artefact folder>: the X session most tests run in, with its
# window manager.
xs_start_session() {
  xs_init "$1"
  xs_start_x
  xs_start_wm
}

# A shell killed outright (ctest's timeout, SIGKILL) runs no trap, and bash
# runs a trap only once its foreground command ends. This guard outlives the
# test's shell by at most half a second and then stops what it had started.
xs_start_watchdog() {
  local owner=$$ tmp=$XS_TMP
  (
    trap '' INT
    trap 'exit 0' TERM
    while kill -0 "$owner" 2>/dev/null; do sleep 0.5; done
    if [ -f "$tmp/pids" ]; then
      tac "$tmp/pids" | while read -r pid; do kill -KILL "$pid" 2>/dev/null || true; done
    fi
    rm -rf "$tmp"
  ) </dev/null >/dev/null 2>&1 &
  XS_PIDS+=($!)
}

# Every process started here is recorded in both lists.
xs_track() {
  XS_PIDS+=("$1")
  echo "$1" >>"$XS_TMP/pids"
}

# Stops every process started here, newest first: TERM, then KILL after 3 s.
xs_cleanup() {
  local status=$? i pid n
  for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${XS_PIDS[i]}
    kill -0 "$pid" 2>/dev/null || continue
    kill -TERM "$pid" 2>/dev/null || true
    for ((n = 0; n < 30; n++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  XS_PIDS=()
  if [ -n "$XS_TMP" ]; then rm -rf "$XS_TMP"; fi
  XS_TMP=
  return "$status"
}

# xs_wait_for <seconds> <command...>: polls every 0.1 s until the command succeeds.
xs_wait_for() {
  local deadline=$((SECONDS + $1)) ; shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# xs_start_x [WxHxD]: starts Xvfb on a free display, local socket only, and exports DISPLAY.
xs_start_x() {
  local screen=${1:-1280x1024x24} numfile="$XS_TMP/display"
  : >"$numfile"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 3>"$numfile" 2>"$XS_TMP/xvfb.log" &
  xs_track $!
  xs_wait_for 10 grep -q '^[0-9][0-9]*$' "$numfile" || xs_fail "Xvfb gave no display: $(cat "$XS_TMP/xvfb.log")"
  export DISPLAY=":$(head -n1 "$numfile")"
  xs_log "Xvfb pid ${XS_PIDS[-1]} on $DISPLAY"
}

xs_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id #'; }

# xs_start_wm: starts openbox and waits until it manages the screen; a window
# mapped earlier can stay unmapped.
xs_start_wm() {
  openbox --sm-disable >"$XS_TMP/openbox.log" 2>&1 &
  xs_track $!
  xs_wait_for 10 xs_wm_ready || xs_fail "openbox did not take the screen: $(cat "$XS_TMP/openbox.log")"
  xs_log "openbox pid ${XS_PIDS[-1]} manages $DISPLAY"
}

# xs_start_accessibility: a private session bus with the accessibility bus on
# it, and Qt told to describe its windows there; for the programs started
# after it. Needs: dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0.
xs_start_accessibility() {
  local addrfile="$XS_TMP/session-bus"
  : >"$addrfile"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$addrfile" >"$XS_TMP/dbus.log" 2>&1 &
  xs_track $!
  xs_wait_for 10 grep -q . "$addrfile" || xs_fail "no session bus: $(cat "$XS_TMP/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$addrfile")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$XS_TMP/at-spi.log" 2>&1 &
  xs_track $!
  xs_wait_for 10 /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()' ||
    xs_fail "no accessibility bus: $(cat "$XS_TMP/at-spi.log")"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  xs_log "session bus $DBUS_SESSION_BUS_ADDRESS with the accessibility bus"
}

# xs_atspi <command> <args...>: the AT-SPI helper (lib/atspi.py) on the program.
xs_atspi() {
  local command=$1
  shift
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi.py" "$command" "$XS_APP_PID" "$@"
}

# xs_start_program <executable> [settings file] [args...]: copies the program
# into a fresh folder (named XS_APP_NAME, "app" by default), with the settings
# file beside it as Tarnovex.ini when one is given, and starts it on the xcb
# platform. Sets XS_APP_PID, XS_APP_DIR.
xs_start_program() {
  local exe=$1 ini=${2:-}
  shift $(($# < 2 ? $# : 2))
  XS_APP_DIR="$XS_TMP/${XS_APP_NAME:-app}"
  rm -rf "$XS_APP_DIR"
  mkdir -p "$XS_APP_DIR"
  cp "$exe" "$XS_APP_DIR/" || xs_fail "cannot copy $exe"
  [ -n "$ini" ] && { cp "$ini" "$XS_APP_DIR/Tarnovex.ini" || xs_fail "cannot copy $ini"; }
  # Under AddressSanitizer the X and font libraries' own leaks at exit would turn
  # a clean end into a failing status; every other check stays as configured.
  (cd "$XS_APP_DIR" &&
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" QT_QPA_PLATFORM=xcb \
      exec "./$(basename "$exe")" "$@") \
    >"$XS_TMP/program.log" 2>&1 &
  XS_APP_PID=$!
  xs_track "$XS_APP_PID"
  xs_log "program pid $XS_APP_PID in $XS_APP_DIR"
}

# xs_find_window [pid] [seconds]: prints the id of the pid's one visible window.
xs_find_window() {
  local pid=${1:-$XS_APP_PID} deadline=$((SECONDS + ${2:-10})) ids
  while :; do
    ids=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
    if [ -n "$ids" ]; then
      [ "$(wc -l <<<"$ids")" -eq 1 ] || xs_fail "pid $pid shows several windows: $ids"
      printf '%s\n' "$ids"
      return 0
    fi
    ((SECONDS < deadline)) || xs_fail "no visible window for pid $pid"
    sleep 0.1
  done
}

# xs_geometry <wid>: prints "x y width height", the place on the screen.
xs_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
    END {print x, y, w, h}'
}

# xs_wait_geometry <wid> <expected "x y w h"> [seconds]: waits for the window to settle there.
xs_wait_geometry() {
  local deadline=$((SECONDS + ${3:-5}))
  until [ "$(xs_geometry "$1")" = "$2" ]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# xs_wm_state <wid>: the atoms of _NET_WM_STATE, comma-separated, empty when none.
xs_wm_state() {
  xprop -id "$1" _NET_WM_STATE | sed -n 's/^_NET_WM_STATE(ATOM) = //p'
}

# xs_drag <x0> <y0> <x1> <y1>: a paced left-button drag in screen coordinates.
# A chained press-move-release is too fast for openbox's own move.
xs_drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 steps i
  local dx=$((x1 - x0)) dy=$((y1 - y0))
  steps=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / 8 + 1))
  xdotool mousemove "$x0" "$y0"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.1
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove $((x0 + dx * i / steps)) $((y0 + dy * i / steps))
    sleep 0.03
  done
  sleep 0.05
  xdotool mouseup 1
  sleep 0.1
}

# xs_drag_window <wid> <rx> <ry> <dx> <dy>: drag from a window-relative point by dx, dy.
xs_drag_window() {
  local x y _
  read -r x y _ <<<"$(xs_geometry "$1")"
  xs_drag $((x + $2)) $((y + $3)) $((x + $2 + $4)) $((y + $3 + $5))
}

# xs_click_window <wid> <rx> <ry> [button]: click at a window-relative point.
xs_click_window() {
  local x y _
  read -r x y _ <<<"$(xs_geometry "$1")"
  xdotool mousemove $((x + $2)) $((y + $3))
  sleep 0.05
  xdotool click "${4:-1}"
  sleep 0.1
}

# xs_screenshot <name>: the whole screen into the artefact folder as <name>.png.
xs_screenshot() {
  import -window root "$XS_ARTEFACTS/$1.png" || xs_fail "screenshot $1"
}

# xs_wait_program_exit [seconds]: waits for the program to end by itself and
# sets XS_APP_STATUS to its exit status; returns 1 while it still runs. Call it
# directly, never inside $(...): only this shell, the program's parent, reaps
# it. A subshell sees a program that ends while it waits as a zombie that
# still answers kill -0, or as a job whose status it cannot read (-1).
xs_wait_program_exit() {
  local deadline=$((SECONDS + ${1:-10}))
  XS_APP_STATUS=
  while kill -0 "$XS_APP_PID" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
  XS_APP_STATUS=0
  wait "$XS_APP_PID" || XS_APP_STATUS=$?
}

# xs_step <name>: a screenshot numbered in the order of the test's steps.
xs_step() {
  XS_STEP=$((XS_STEP + 1))
  xs_screenshot "$(printf '%02d' "$XS_STEP")-$1"
}

# xs_map_state <wid>: IsViewable, IsUnMapped or IsUnviewable.
xs_map_state() {
  xwininfo -id "$1" | sed -n 's/^ *Map State: //p'
}

# xs_iconic <wid>: true when the window manager holds the window as an icon.
xs_iconic() {
  xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'
}

# xs_has_state <wid> <atom>: true when _NET_WM_STATE holds the atom.
xs_has_state() {
  case ",$(xs_wm_state "$1" | tr -d ' ')," in *",$2,"*) return 0 ;; esac
  return 1
}

# xs_expect_geometry <wid> <"x y w h"> <what>: waits a little for it, or fails.
xs_expect_geometry() {
  xs_wait_geometry "$1" "$2" "${4:-5}" || xs_fail "$3: window at $(xs_geometry "$1"), expected $2"
}

# xs_key <keys...>: key presses (xdotool names) to the window that has the focus.
xs_key() {
  xdotool key --delay 30 "$@"
  sleep 0.05
}

# xs_type <text>: typed into the window that has the focus.
xs_type() {
  xdotool type --delay 30 -- "$1"
  sleep 0.05
}

# xs_wait_file <file> <expected file> <seconds>: polls until the file holds the
# expected bytes; on timeout keeps both in the artefact folder and fails.
xs_wait_file() {
  local deadline=$((SECONDS + $3))
  until cmp -s "$1" "$2" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
      xs_file_mismatch "$1" "$2"
    fi
    sleep 0.1
  done
}

# xs_expect_file <file> <expected file>: the same bytes now, or fail.
xs_expect_file() {
  cmp -s "$1" "$2" 2>/dev/null || xs_file_mismatch "$1" "$2"
}

xs_file_mismatch() {
  local base
  base=$(basename "$2")
  cp "$2" "$XS_ARTEFACTS/$base.expected" 2>/dev/null || true
  if [ -f "$1" ]; then
    cp "$1" "$XS_ARTEFACTS/$base.actual"
    diff <(cat -A "$2") <(cat -A "$1") >&2 || true
    xs_fail "$1 differs from the expected bytes (kept as $XS_ARTEFACTS/$base.actual)"
  fi
  xs_fail "$1 was not written"
}
