#!/usr/bin/env bash
# Installs the Debian packages Tessarind needs to build, play and test; does nothing when they are
# all there already. Run as root (or through sudo).
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  # the settings file's INI reader
  libinih-dev
  # the game's default font: fixed-pitch Gothic with Japanese glyphs
  fonts-ipafont-gothic
  # tests: GoogleTest, a virtual X server, window automation and screenshots
  googletest libgtest-dev xvfb xauth xdotool imagemagick python3-xlib strace valgrind
  # a second compiler and libFuzzer
  clang libclang-rt-14-dev
  # tests of the install tree: desktop entry and AppStream validators
  desktop-file-utils appstream
  # the asset generator in tools/assetgen
  python3 python3-pil python3-numpy lame
)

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
