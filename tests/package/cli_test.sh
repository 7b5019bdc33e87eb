#!/usr/bin/env bash
# The command line of the built program: --help and --version print in French
# and end with status 0 without any window system (no DISPLAY, no
# WAYLAND_DISPLAY: opening a window would abort the program); a wrong argument
# prints the usage on standard error and ends with status 2; Qt's own options
# are let through to Qt and the window opens.
# Usage: cli_test.sh <tarnovex executable> <version>
set -euo pipefail
exe=$1 version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnovex-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

usage_line='Utilisation : tarnovex [options]'

# name | arguments | status | stream with text | a line it must hold | the other stream empty
cases=(
  "help         | --help              | 0 | out | $usage_line"
  "short help   | -h                  | 0 | out | $usage_line"
  "version      | --version           | 0 | out | Tarnovex $version"
  "short v      | -v                  | 0 | out | Tarnovex $version"
  "help first   | --help --version    | 0 | out | $usage_line"
  "unknown long | --settings          | 2 | err | tarnovex : option inconnue « --settings »."
  "unknown short| -x                  | 2 | err | tarnovex : option inconnue « -x »."
  "bundled      | -hv                 | 2 | err | tarnovex : option inconnue « -hv »."
  "positional   | fichier.ini         | 2 | err | tarnovex : argument inattendu « fichier.ini »."
  "value lost   | -platform           | 2 | err | tarnovex : valeur manquante ou en trop pour l'option « -platform »."
  "flag valued  | --help=oui          | 2 | err | tarnovex : valeur manquante ou en trop pour l'option « --help »."
  "after Qt opt | -style Fusion --bad | 2 | err | tarnovex : option inconnue « --bad »."
)

for row in "${cases[@]}"; do
  IFS='|' read -r name args status stream line <<<"$row"
  name=$(echo $name) status=$(echo $status) stream=$(echo $stream) line=${line# }
  read -r -a argv <<<"$args"
  rc=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 \
    timeout 20 "$exe" "${argv[@]}" >"$scratch/out" 2>"$scratch/err" || rc=$?
  [ "$rc" = "$status" ] || { cat "$scratch/err" >&2; fail "$name: status $rc, expected $status"; }
  grep -qxF -- "$line" "$scratch/$stream" || { cat "$scratch/$stream" >&2; fail "$name: no line '$line' on std$stream"; }
  other=$([ "$stream" = out ] && echo err || echo out)
  [ ! -s "$scratch/$other" ] || { cat "$scratch/$other" >&2; fail "$name: std$other is not empty"; }
  if [ "$status" = 2 ] || [ "$args" != "${args#*-h}" ]; then
    grep -qxF -- "$usage_line" "$scratch/$stream" || fail "$name: no usage on std$stream"
    grep -qF -- '--version   Affiche la version et quitte.' "$scratch/$stream" || fail "$name: the usage lacks --version"
  fi
  echo "ok: $name"
done

# Qt's options reach Qt: the window opens on the offscreen platform and the
# program keeps running until it is stopped.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch" HOME="$scratch" \
  "$exe" -platform offscreen -style Fusion >"$scratch/out" 2>"$scratch/err" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$scratch/err" >&2; fail "Qt options: the program ended"; }
kill -TERM "$pid"
wait "$pid" || true
echo "ok: Qt options"
