#!/usr/bin/env bash
# Builds Tessarind and runs every test twice: once in a plain build, once under AddressSanitizer
# and UndefinedBehaviorSanitizer; between the two it builds the Debian package and tests it as a
# player installs, plays and removes it, and builds the browser version and plays it in Chromium;
# last the file readers run under libFuzzer. Warnings are errors in every build. The builds are
# the presets of CMakePresets.json, each building only what its step runs; every step tells its
# wall time as it ends, and a table of them all ends the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top" # the presets are read from here
jobs=$(nproc)
# shellcheck source=scripts/timed_steps.sh
source "$top/scripts/timed_steps.sh"

build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

# The tests run side by side, the longest first (each test's COST, then the times CTest keeps in
# Testing/Temporary/CTestCostData.txt); the window tests one at a time. The slowest five follow,
# so that a test growing slower shows in the log.
test_preset() {
  ctest --preset "$1" -j "$jobs"
  echo "slowest tests (seconds):"
  awk 'NF == 3 { print $3, $1 }' "build/$1/Testing/Temporary/CTestCostData.txt" | sort -g -r |
    awk 'NR <= 5 { printf "  %7.1f  %s\n", $1, $2 }'
}

step "dependencies" "$top/scripts/install-deps.sh" test

step "check build" build_preset check
step "check tests" test_preset check

# The Debian package, built with Debian's flags (the game, its icons and documents alone), checked
# by lintian, installed with apt-get, played and removed: once per run, as it changes the system
# (it needs root or sudo).
step "package build" env TESSARIND_WERROR=ON "$top/scripts/package.sh"
package_test() { bash "$top/tests/package/package_test.sh" "$top"/build/package/tessarind_*.deb; }
step "package test" package_test

# The browser version: first the stage generator built for node by the `web` preset, whose
# stages must be the plain build's; then the page played in headless Chromium, once per run; the
# clear panel is compared with the plain build's headless runner. Beside them the page on a phone:
# touch, its buttons, a controller and play offline. The two pages wait on the browser far more
# than they compute, so they run side by side, each in a Chromium of its own on a port of its own;
# the phone's lines follow the others'.
step "web build" build_preset web
web_test() {
  local phone_log="$top/build/web/phone_test.log" phone_pid status=0
  /usr/bin/python3 "$top/tests/web/phone_test.py" "$top/build/web/site" >"$phone_log" 2>&1 &
  phone_pid=$!
  /usr/bin/python3 "$top/tests/web/generator_test.py" "$top/build/web/node/tessarind-generate.js" \
    "$top/build/check/tools/generate/tessarind-generate" &&
    /usr/bin/python3 "$top/tests/web/web_test.py" "$top/build/web/site" \
      "$top/build/check/tessarind-headless" || status=$?
  wait "$phone_pid" || status=$?
  cat "$phone_log"
  return "$status"
}
step "web test" web_test

step "sanitize build" build_preset sanitize
step "sanitize tests" test_preset sanitize

# A second compiler, and the readers of what a player can hand the game under libFuzzer, each
# from its seeds in tests/fuzz: the save file, the settings file, stage packs, share codes and the
# progress on generated stages. An input that takes a reader more than ten seconds counts as a hang
# and fails the run. Each fuzzer is one process, so the five run side by side; their last lines
# follow in order (more on a failure).
fuzz="$top/build/fuzz"
# Their scratch files go to a tmpfs where there is one, so that each save's fsync costs nothing.
scratch=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi
fuzz_run() {
  local target=$1 seeds=$2 max_len=$3
  rm -rf "${fuzz:?}/$seeds" && cp -r "$top/tests/fuzz/$seeds" "$fuzz/$seeds"
  TMPDIR=$scratch "$fuzz/$target" -runs="${TESSARIND_FUZZ_RUNS:-100000}" -max_len="$max_len" \
    -timeout=10 -artifact_prefix="$fuzz/$target-" "$fuzz/$seeds" >"$fuzz/$target.log" 2>&1
}
fuzz_all() {
  local targets=(save_file_fuzz settings_fuzz pack_fuzz share_code_fuzz generated_progress_fuzz)
  local pids=() failed=0 i status
  fuzz_run save_file_fuzz corpus 256 &
  pids+=($!)
  fuzz_run settings_fuzz settings_corpus 4096 &
  pids+=($!)
  fuzz_run pack_fuzz pack_corpus 4096 &
  pids+=($!)
  fuzz_run share_code_fuzz share_code_corpus 512 &
  pids+=($!)
  fuzz_run generated_progress_fuzz generated_progress_corpus 4096 &
  pids+=($!)
  for i in "${!targets[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    echo "--- ${targets[$i]}"
    if [ "$status" -eq 0 ]; then
      tail -n 3 "$fuzz/${targets[$i]}.log"
    else
      tail -n 60 "$fuzz/${targets[$i]}.log"
      failed=1
    fi
  done
  return "$failed"
}
step "fuzz build" build_preset fuzz
step "fuzz run" fuzz_all
