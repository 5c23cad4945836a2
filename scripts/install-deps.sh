#!/usr/bin/env bash
# Installs the Debian packages Tessarind needs; does nothing when they are all there already. Run
# as root (or through sudo).
#   install-deps.sh play      what building and playing the game need
#   install-deps.sh package   that, and what building the Debian package needs
#   install-deps.sh test      all of that, and what the tests and the tools beside the game need
set -euo pipefail

play_needs=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  # the settings file's INI reader
  libinih-dev
  # the game's default font: fixed-pitch Gothic with Japanese glyphs
  fonts-ipafont-gothic
)
package_needs=(
  "${play_needs[@]}"
  # cpack reads the program's libraries with file and dpkg-shlibdeps
  file dpkg-dev
)
test_needs=(
  "${package_needs[@]}"
  # GoogleTest, a virtual X server, window automation and screenshots
  googletest libgtest-dev xvfb xauth xdotool imagemagick python3-xlib strace valgrind
  # zlib, whose CRC-32 the share codes' checksum is tested against
  zlib1g-dev
  # COIN-OR's linear programming solver (EPL-2.0), for the solver's tools and their tests only:
  # the game never links it
  coinor-libclp-dev
  # a second compiler and libFuzzer
  clang libclang-rt-14-dev
  # tests of the install tree and the package: desktop entry, AppStream and package checkers
  desktop-file-utils appstream lintian
  # the asset generator in tools/assetgen
  python3 python3-pil python3-numpy lame
  # the browser version (Emscripten, whose JavaScript optimizer needs acorn) and its test in
  # headless Chromium
  emscripten node-acorn chromium chromium-driver python3-selenium
)

case ${1:-} in
  play) packages=("${play_needs[@]}") ;;
  package) packages=("${package_needs[@]}") ;;
  test) packages=("${test_needs[@]}") ;;
  *) echo "usage: install-deps.sh play|package|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
