#!/usr/bin/env bash
# Builds Tessarind and runs every test twice: once in a plain build, once under AddressSanitizer
# and UndefinedBehaviorSanitizer; between the two it builds the Debian package and tests it as a
# player installs, plays and removes it, and builds the browser version and plays it in Chromium. Warnings are errors in every build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$top/scripts/install-deps.sh" test

run_suite() {
  local name=$1
  shift
  local dir="$top/build/$name"
  echo "=== $name build"
  cmake -S "$top" -B "$dir" -DTESSARIND_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "=== $name tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite check -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The Debian package, built with Debian's flags, checked by lintian, installed with apt-get,
# played and removed: once per run, as it changes the system (it needs root or sudo).
echo "=== package build"
TESSARIND_WERROR=ON "$top/scripts/package.sh"
echo "=== package test"
bash "$top/tests/package/package_test.sh" "$top"/build/package/tessarind_*.deb

# The browser version: the `web` preset's page played in headless Chromium, once per run; the
# clear panel is compared with the plain build's headless runner.
echo "=== web build"
cmake --preset web >/dev/null
cmake --build --preset web
echo "=== web test"
/usr/bin/python3 "$top/tests/web/web_test.py" "$top/build/web/site" "$top/build/check/tessarind-headless"

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DTESSARIND_SANITIZE=ON

# A second compiler, and the readers of the files a player can hand the game under libFuzzer,
# each from its seeds in tests/fuzz: the save file, the settings file and stage packs. An input
# that takes a reader more than ten seconds counts as a hang and fails the run.
echo "=== fuzz build (clang)"
fuzz="$top/build/fuzz"
CXX=clang++ cmake -S "$top" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIND_WERROR=ON \
  -DTESSARIND_TESTS=OFF -DTESSARIND_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j "$jobs" --target save_file_fuzz settings_fuzz pack_fuzz
echo "=== fuzz run"
# Their scratch files go to a tmpfs where there is one, so that each save's fsync costs nothing.
scratch=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi
fuzz_run() {
  local target=$1 seeds=$2 max_len=$3
  rm -rf "$fuzz/$seeds" && cp -r "$top/tests/fuzz/$seeds" "$fuzz/$seeds"
  echo "--- $target"
  TMPDIR=$scratch "$fuzz/$target" -runs="${TESSARIND_FUZZ_RUNS:-100000}" -max_len="$max_len" \
    -timeout=10 "$fuzz/$seeds" 2>&1 | tail -n 3
}
fuzz_run save_file_fuzz corpus 256
fuzz_run settings_fuzz settings_corpus 4096
fuzz_run pack_fuzz pack_corpus 4096
