#!/usr/bin/env bash
# CPack builds the Debian package from the build folder; lintian finds no
# error in it; its control fields and Depends are right (the run-time packages
# of scripts/packages.sh, the Qt libraries that dpkg-shlibdeps finds, nothing
# for building); it holds exactly the installed files, owned by root.
# The package stays in <output folder> for the test that installs it.
# Usage: deb_test.sh <build folder> <output folder> <app id> <version> <packages.sh>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
build=$1 out=$2 id=$3 version=$4
source "$5"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnovex-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; pkg_fail "cpack failed"; }
deb=$out/tarnovex_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || pkg_fail "cpack made no $deb: $(ls "$out")"

# lintian warns when run as root; that line is not about the package.
lintian --fail-on error --info "$deb" >"$scratch/lintian.log" 2>&1 || lintian_rc=$?
grep -v '^running with root privileges' "$scratch/lintian.log" >&2 || true
[ "${lintian_rc:-0}" = 0 ] || pkg_fail "lintian reports errors (above)"
! grep -q '^E:' "$scratch/lintian.log" || pkg_fail "lintian reports errors (above)"

dpkg-deb --info "$deb" >"$scratch/info" || pkg_fail "dpkg-deb --info failed"
control() { dpkg-deb --field "$deb" "$1"; }
[ "$(control Package)" = tarnovex ] || pkg_fail "Package is '$(control Package)'"
[ "$(control Version)" = "$version" ] || pkg_fail "Version is '$(control Version)'"
[ -n "$(control Section)" ] && [ -n "$(control Maintainer)" ] || pkg_fail "no Section or Maintainer"
[ -n "$(control Description)" ] || pkg_fail "no Description"

control Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//; s/ *$//' | grep . | LC_ALL=C sort -u >"$scratch/depends"
for pkg in "${RUN_PACKAGES[@]}" libqt6core6 libqt6gui6 libqt6widgets6 libc6; do
  grep -qx "$pkg" "$scratch/depends" || pkg_fail "Depends lacks $pkg: $(control Depends)"
done
# Beyond the listed run-time packages, only shared libraries may be there.
while read -r pkg; do
  case " ${RUN_PACKAGES[*]} " in *" $pkg "*) continue ;; esac
  case $pkg in
    *-dev | *-dev-* | libasan* | libubsan* | cmake | g++ | gcc) pkg_fail "Depends holds a build package: $pkg" ;;
    lib*) ;;
    *) pkg_fail "Depends holds $pkg, which scripts/packages.sh does not list as a run-time package" ;;
  esac
done <"$scratch/depends"

dpkg-deb --contents "$deb" >"$scratch/contents" || pkg_fail "dpkg-deb --contents failed"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$scratch/contents" | LC_ALL=C sort >"$scratch/actual"
pkg_expected_files "$id" >"$scratch/expected"
pkg_compare_lists "package" "$scratch/expected" "$scratch/actual"
! awk '$2 != "root/root"' "$scratch/contents" | grep -q . || pkg_fail "files not owned by root: $(awk '$2 != "root/root"' "$scratch/contents")"
grep -q '^-rwxr-xr-x .* \./usr/bin/tarnovex$' "$scratch/contents" || pkg_fail "usr/bin/tarnovex is not 0755"
echo "package $deb is sound; Depends: $(control Depends)"
