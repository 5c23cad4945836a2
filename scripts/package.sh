#!/usr/bin/env bash
# Builds the Debian package, build/package/tessarind_<version>_<arch>.deb, in Debian's layout for
# games, with Debian's compiler and linker flags (hardening among them) and its dependencies read
# from the program's libraries. Install it with `sudo apt-get install ./build/package/tessarind_*.deb`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build/package"
cd "$top"  # dpkg-buildflags maps the build's paths relative to here

"$top/scripts/install-deps.sh" package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTESSARIND_TESTS=OFF \
  -DTESSARIND_DEBIAN_LAYOUT=ON -DTESSARIND_WERROR="${TESSARIND_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
# Only what the package holds: the game, its icons, its manual page and changelog.
cmake --build "$dir" --target tessarind desktop_icons tessarind_docs -j "$(nproc)"
rm -f "$dir"/tessarind_*.deb
(cd "$dir" && cpack -G DEB)
