#!/usr/bin/env bash
# On a desktop scaled by 2 (QT_SCALE_FACTOR, as a desktop's scale setting sets it)
# the window is twice as many pixels each way, and what the screen shows of its
# title strip and its two currency badges is the drawing made for that scale,
# pixel for pixel: real detail, not the scale-one window enlarged. At scale 1 the
# same places show the scale-one drawing. A screenshot at 1.5 is kept too, to be
# looked at; there the window must have its size of 511 x 228 times 1.5.
# Usage: high_density_test.sh <tarnovex executable> <committed picture folder> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1 pictures=$2
xs_init "$3"
xs_start_x 2400x1400x24
xs_start_wm

# Not on top, francs to euros: the buttons show the pictures drawn into the
# background at their places, so the background drawing is the whole expectation.
settings_write "$XS_TMP/settings.ini" 100 80 FALSE FALSE 0 1 1

# differing <a.png> <b.png>: how many pixels differ (ImageMagick prints the count
# and exits 1 when there are any).
differing() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [[ $count =~ ^[0-9]+$ ]] || xs_fail "cannot compare $1 with $2: $count"
  echo "$count"
}

# crop <picture> <geometry WxH+X+Y> <out>
crop() { convert "$1" -crop "$2" +repage "$3" || xs_fail "cannot crop $1"; }

# shoot <scale> <expected width> <expected height>: starts the program at that
# scale, waits for its window's size, keeps the screenshot of the window as
# window-<scale>.png among the artefacts.
shoot() {
  local scale=$1 x y w h
  QT_SCALE_FACTOR=$scale xs_start_program "$exe" "$XS_TMP/settings.ini"
  local wid
  wid=$(xs_find_window "$XS_APP_PID" 20)
  read -r x y w h <<<"$(xs_geometry "$wid")"
  [ "$w $h" = "$2 $3" ] || xs_fail "at scale $scale the window is $w x $h, not $2 x $3"
  # The window is painted once its pictures are: the title strip's engraved lines
  # and name are on the background, so wait until the strip is no longer blank.
  local deadline=$((SECONDS + 10))
  while :; do
    xs_screenshot "screen-$scale"
    crop "$XS_ARTEFACTS/screen-$scale.png" "${w}x${h}+$x+$y" "$XS_ARTEFACTS/window-$scale.png"
    [ "$(convert "$XS_ARTEFACTS/window-$scale.png" -format '%k' info:)" -gt 50 ] && break
    ((SECONDS < deadline)) || xs_fail "the window at scale $scale was not painted"
    sleep 0.3
  done
  rm -f "$XS_ARTEFACTS/screen-$scale.png"
  xs_log "ok: scale $scale: window $wid at $x $y, $w x $h"
  kill -TERM "$XS_APP_PID"
  xs_wait_program_exit 20 || xs_fail "the program did not end on TERM at scale $scale"
}

shoot 1 511 228
shoot 2 1022 456
shoot 1.5 767 342

# name, geometry at scale 1 (the title strip, then the two badges' boxes)
parts=(
  "title-strip 511x24+0+0"
  "franc-badge 23x18+265+28"
  "euro-badge  23x18+403+28"
)
a=$XS_ARTEFACTS
for row in "${parts[@]}"; do
  read -r name geometry <<<"$row"
  IFS='x+' read -r w h x y <<<"$geometry"
  double="$((w * 2))x$((h * 2))+$((x * 2))+$((y * 2))"

  crop "$a/window-1.png" "$geometry" "$a/$name-1.png"
  crop "$pictures/background.png" "$geometry" "$a/$name-drawn-1.png"
  crop "$a/window-2.png" "$double" "$a/$name-2.png"
  crop "$pictures/background@2x.png" "$double" "$a/$name-drawn-2.png"
  convert "$a/$name-1.png" -filter point -resize 200% "$a/$name-1-enlarged.png"

  at1=$(differing "$a/$name-1.png" "$a/$name-drawn-1.png")
  [ "$at1" -eq 0 ] || xs_fail "$name at scale 1: $at1 pixels differ from the scale-one drawing"
  at2=$(differing "$a/$name-2.png" "$a/$name-drawn-2.png")
  [ "$at2" -eq 0 ] || xs_fail "$name at scale 2: $at2 pixels differ from the drawing for scale 2"
  # Real detail: a good part of the pixels are not those of the enlargement.
  enlarged=$(differing "$a/$name-2.png" "$a/$name-1-enlarged.png")
  total=$((w * h * 4))
  ((enlarged * 10 >= total)) ||
    xs_fail "$name at scale 2: only $enlarged of $total pixels differ from the scale-one window enlarged"
  xs_log "ok: $name: scale 2 shows its drawing; $enlarged of $total pixels differ from scale 1 enlarged"
done
