# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by the run, package and test scripts.

# To build the program from source.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-liberation fonts-dejavu-core)
# What the program needs at run time besides the shared libraries it links:
# the Debian package's Depends lists exactly these (CMake reads this line)
# next to the libraries that dpkg-shlibdeps finds, and the run command installs them.
RUN_PACKAGES=(qt6-qpa-plugins fonts-liberation xdg-utils qt6-translations-l10n)
# To build the Debian package with CPack.
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xauth openbox xdotool x11-utils x11-xkb-utils imagemagick util-linux e2fsprogs
               g++-aarch64-linux-gnu qemu-user
               lintian desktop-file-utils appstream man-db groff-base locales
               weston xwayland qt6-wayland librsvg2-bin libxml2-utils
               libxcb-damage0-dev
               dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # Another install may hold dpkg's lock for a while: wait for it rather than fail.
  local wait=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}
