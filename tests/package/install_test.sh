#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR puts exactly the expected files
# under /usr, and each one is sound: the program runs from there; the desktop
# entry and the AppStream data pass their validators and point at the
# installed program, icon and desktop id; each icon has the size of its
# folder; both manual pages render without a warning.
# Usage: install_test.sh <build folder> <app id> <version> <maker web address>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
build=$1 id=$2 version=$3 web=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnovex-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root

DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; pkg_fail "cmake --install failed"; }
pkg_expected_files "$id" >"$scratch/expected"
(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$scratch/actual"
pkg_compare_lists "installed tree" "$scratch/expected" "$scratch/actual"

[ -x "$root/usr/bin/tarnovex" ] || pkg_fail "usr/bin/tarnovex is not executable"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tarnovex" --version)" = "Tarnovex $version" ] ||
  pkg_fail "the installed program does not give its version"

desktop=$root/usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || pkg_fail "desktop-file-validate: $out"
[ -z "$out" ] || pkg_fail "desktop-file-validate has remarks: $out"
field() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(field Exec)" = tarnovex ] || pkg_fail "Exec is '$(field Exec)'"
[ "$(field Icon)" = "$id" ] || pkg_fail "Icon is '$(field Icon)', not the installed icon's name $id"
# Qt names the window's class after the application: "Tarnovex".
[ "$(field StartupWMClass)" = Tarnovex ] || pkg_fail "StartupWMClass is '$(field StartupWMClass)'"
grep -qx 'GenericName\[fr\]=.\+' "$desktop" || pkg_fail "no French GenericName"
grep -qx 'Comment\[fr\]=.\+' "$desktop" || pkg_fail "no French Comment"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --explain "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; pkg_fail "appstreamcli validate failed"; }
! grep -q '^[EW]:' "$scratch/appstream.log" || { cat "$scratch/appstream.log" >&2; pkg_fail "appstreamcli warns"; }
xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
[ "$(xpath 'string(/component/id)')" = "$id" ] || pkg_fail "metainfo id is not $id"
[ "$(xpath 'string(/component/launchable[@type="desktop-id"])')" = "$id.desktop" ] ||
  pkg_fail "the launchable is not the installed desktop entry"
[ "$(xpath 'string(/component/releases/release[1]/@version)')" = "$version" ] ||
  pkg_fail "the newest release is not $version"
[ "$(xpath 'string(/component/url[@type="homepage"])')" = "https://$web" ] || pkg_fail "homepage is not https://$web"
for image in $(xpath '/component/screenshots/screenshot/image/text()'); do
  case $image in "https://$web/"*) ;; *) pkg_fail "screenshot $image is not on https://$web/" ;; esac
done
[ "$(xpath 'count(/component/summary[@xml:lang="fr"])')" = 1 ] || pkg_fail "no French summary"
[ "$(xpath 'count(/component/description/p[@xml:lang="fr"])')" -ge 1 ] || pkg_fail "no French description"
[ "$(xpath 'count(/component/content_rating)')" = 1 ] || pkg_fail "no content rating"

for size in "${ICON_SIZES[@]}"; do
  got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")
  [ "$got" = "${size}x$size" ] || pkg_fail "the ${size}x$size icon is $got"
done
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || pkg_fail "the SVG icon is not well-formed"

for page in man/man1 man/fr/man1; do
  file=$root/usr/share/$page/tarnovex.1.gz
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" >"$scratch/page.txt" 2>"$scratch/page.err" ||
    pkg_fail "$page: man failed: $(cat "$scratch/page.err")"
  [ ! -s "$scratch/page.err" ] || { cat "$scratch/page.err" >&2; pkg_fail "$page: man warns (above)"; }
  grep -qF "Tarnovex $version" "$scratch/page.txt" || pkg_fail "$page: the page does not give version $version"
  grep -qE -- '-h, --help' "$scratch/page.txt" || pkg_fail "$page: no --help in the options"
done
# A French user's `man tarnovex`: man-db finds the page by the locale and
# shows its accents. The French locale is built into the scratch folder.
mkdir -p "$scratch/locales"
localedef -i fr_FR -f UTF-8 "$scratch/locales/fr_FR.UTF-8" 2>/dev/null ||
  [ -f "$scratch/locales/fr_FR.UTF-8/LC_CTYPE" ] || pkg_fail "cannot build the fr_FR.UTF-8 locale"
LOCPATH=$scratch/locales LANG=fr_FR.UTF-8 LC_ALL= LANGUAGE= MANWIDTH=80 MANPAGER=cat \
  MANPATH=$root/usr/share/man man tarnovex >"$scratch/french.txt" 2>"$scratch/french.err" ||
  pkg_fail "man tarnovex in French failed: $(cat "$scratch/french.err")"
[ ! -s "$scratch/french.err" ] || pkg_fail "man tarnovex in French: $(cat "$scratch/french.err")"
grep -q '^TOUCHES' "$scratch/french.txt" || pkg_fail "a French user does not get the French page"
grep -q 'fenêtre' "$scratch/french.txt" || pkg_fail "the French page loses its accents: $(grep -m1 fen "$scratch/french.txt")"
echo "installed tree is complete and valid"
