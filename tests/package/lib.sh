# shellcheck shell=bash
# Shared by the package tests: the files an install puts under the prefix.

pkg_fail() { echo "FAIL: $*" >&2; exit 1; }

ICON_SIZES=(16 22 24 32 48 64 128 256)

# pkg_expected_files <app id>: every file an install puts under /usr, sorted.
pkg_expected_files() {
  local id=$1 size
  {
    echo usr/bin/tarnovex
    echo "usr/share/applications/$id.desktop"
    echo "usr/share/metainfo/$id.metainfo.xml"
    for size in "${ICON_SIZES[@]}"; do echo "usr/share/icons/hicolor/${size}x$size/apps/$id.png"; done
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo usr/share/man/man1/tarnovex.1.gz
    echo usr/share/man/fr/man1/tarnovex.1.gz
    echo usr/share/doc/tarnovex/copyright
    echo usr/share/doc/tarnovex/changelog.gz
  } | LC_ALL=C sort
}

# pkg_compare_lists <what> <expected file> <actual file>
pkg_compare_lists() {
  if ! diff -u "$2" "$3" >&2; then pkg_fail "$1: the files differ from the expected list (above)"; fi
}
