#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them on a virtual X server, with the GL renderer and
# with SDL's software renderer, then prints one table: the game, the bare SDL program, the ratios
# and the targets. A missed target is reported, not an error.
#   bench/run.sh [report.py options]      e.g. --runs 9 --passes 300 --perf
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$top/build/bench}

# A small top level of its own, so that the benchmarks build whether or not the game's top level
# adds this folder yet.
mkdir -p "$build/top"
cat >"$build/top/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(TessarindBench CXX)
set(TESSARIND_TESTS OFF CACHE BOOL "" FORCE)
add_subdirectory("$top" game)
if(NOT TARGET tessarind-bench-game)
  add_subdirectory("$top/bench" bench)
endif()
CMAKE
cmake -S "$build/top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" \
  --target tessarind-bench-bare tessarind-bench-game tessarind-bench-headless >/dev/null
bin=$(dirname "$(find "$build" -name tessarind-bench-game -type f -perm -u+x | head -n 1)")

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)  (rerun when it is well under $(nproc))" >&2
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xvfb-run -a -s "-screen 0 800x600x24" \
  /usr/bin/python3 "$top/bench/report.py" --bin "$bin" --repo "$top" "$@"
