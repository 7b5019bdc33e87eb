#!/usr/bin/env bash
# The committed pictures are exactly what the drawing program draws: it runs
# into a scratch folder and every file must match byte for byte, with no
# committed picture left that it no longer draws. Every window picture is drawn
# at each desktop scale, each edge its scale-one length times the scale rounded
# to whole pixels. The icon's SVG, rendered by
# librsvg, must look like the PNG drawn at the same size wherever the 32-unit
# design falls on whole pixels.
# Usage: pictures_current_test.sh <tarnovex_draw_pictures> <committed picture folder>
set -euo pipefail
draw=$1 committed=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnovex-pictures.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch "$draw" "$scratch/drawn" >/dev/null 2>&1 ||
  fail "the drawing program failed"

for drawn in "$scratch"/drawn/*; do
  name=$(basename "$drawn")
  [ -f "$committed/$name" ] || fail "$name is drawn but not committed"
  cmp -s "$drawn" "$committed/$name" || fail "$name differs from what the program draws now: redraw the pictures"
done
for file in "$committed"/*; do
  [ -f "$scratch/drawn/$(basename "$file")" ] || fail "$(basename "$file") is committed but no longer drawn"
done

for one in "$committed"/*.png; do
  name=$(basename "$one" .png)
  case $name in icon-* | *@*) continue ;; esac
  read -r w h < <(identify -format '%w %h\n' "$one")
  for scale in 1.25 1.5 2 3; do
    file="$committed/$name@${scale}x.png"
    [ -f "$file" ] || fail "$name is not drawn at scale $scale"
    expected=$(awk -v w="$w" -v h="$h" -v s="$scale" 'BEGIN { printf "%dx%d", int(w * s + 0.5), int(h * s + 0.5) }')
    actual=$(identify -format '%wx%h' "$file")
    [ "$actual" = "$expected" ] || fail "$name@${scale}x.png is $actual, not $name.png's ${w}x$h times $scale ($expected)"
  done
done

for size in 16 22 24 32 48 64 128 256; do
  [ "$(identify -format '%wx%h' "$committed/icon-$size.png")" = "${size}x$size" ] ||
    fail "icon-$size.png is $(identify -format '%wx%h' "$committed/icon-$size.png")"
done
xmllint --noout "$committed/icon.svg" || fail "icon.svg is not well-formed"
for size in 32 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$committed/icon.svg" -o "$scratch/svg-$size.png"
  # compare prints the normalised error in parentheses and exits 1 when images differ at all.
  rmse=$(compare -metric RMSE "$committed/icon-$size.png" "$scratch/svg-$size.png" null: 2>&1 >/dev/null |
    sed -n 's/.*(\(.*\)).*/\1/p' || true)
  [ -n "$rmse" ] || fail "cannot compare the SVG with icon-$size.png"
  awk -v e="$rmse" 'BEGIN { exit !(e < 0.02) }' || fail "icon.svg at $size px differs from icon-$size.png (RMSE $rmse)"
done
echo "pictures and icon are current"
