#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them on a virtual X server, with the GL renderer and
# with SDL's software renderer, then prints one table: the game, the bare SDL program, the ratios
# and the targets. A missed target is reported, not an error.
#   bench/run.sh [report.py options]      e.g. --runs 9 --passes 300 --perf
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$top/build/release}

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARIND_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" \
  --target tessarind-bench-bare tessarind-bench-game tessarind-bench-headless >/dev/null
bin="$build/bench"

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)  (rerun when it is well under $(nproc))" >&2
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The programs run one after another; a server that starts over after each would now and then
# refuse the next one's connection.
xvfb-run -a -s "-screen 0 800x600x24 -noreset" \
  /usr/bin/python3 "$top/bench/report.py" --bin "$bin" --repo "$top" "$@"
