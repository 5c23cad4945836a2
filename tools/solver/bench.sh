#!/bin/sh
# Runs the solver over all twenty stages and prints moves, verdict, bounds, nodes, seconds and
# peak memory per stage. Not a test: it takes minutes.
#   tools/solver/bench.sh [BUILD_DIR] [BUDGET_SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-solver}
budget=${2:-30}
if [ ! -x "$build/tools/solver/tessarind-solve" ]; then
  cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=Release
  make -C "$build" -j2 tessarind-solve
fi
exec "$build/tools/solver/tessarind-solve" --bench --budget-s "$budget"
