#!/bin/sh
# Runs the solver over all twenty stages and prints moves, verdict, bounds, nodes, seconds and
# peak memory per stage. Not a test: it takes minutes.
#   tools/solver/bench.sh [BUILD_DIR] [BUDGET_SECONDS] [solve | prove [PRICE_SETS]]
#   BENCH_JOBS=4 tools/solver/bench.sh BUILD_DIR SECONDS prove   # four stages at a time
# solve (the default): each stage from nothing, first solution, second pass and proof, on every
# core. prove: the whole budget for the proof below the stage's best known solution
# (Data/solutions.txt) on one core, with the moves LP's prices at PRICE_SETS positions along it
# (default 1; 0 for MoveBound alone); "lower" is then the bound after the budget and
# "bound@start" the start's with the prices, whose LPs are solved before the budget starts.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-solver}
budget=${2:-30}
mode=${3:-solve}
sets=${4:-1}
if [ ! -x "$build/tools/solver/tessarind-solve" ]; then
  cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARIND_SOLVER_TESTS=ON
  make -C "$build" -j2 tessarind-solve
fi
solve="$build/tools/solver/tessarind-solve"
case "$mode" in
  solve)
    exec "$solve" --bench --budget-s "$budget"
    ;;
  prove)
    # Each stage on one core; BENCH_JOBS stages side by side (1 by default), the lines still in
    # the stages' order. Side by side they share the memory's bandwidth, so a stage's positions
    # in its budget may come out a little lower than alone.
    jobs=${BENCH_JOBS:-1}
    memory=$((20000 / jobs))
    echo "stage  moves  verdict     bound@start  lower  nodes         seconds  peak MB"
    grep -E '^[0-9]+ [0-9]+ (best|optimal) [UDLR]+$' "$here/../../Data/solutions.txt" |
      while read -r stage _ _ moves; do
        printf '%s %s\n' "$stage" "$moves"
      done |
      xargs -P "$jobs" -L 1 sh -c '"$0" --bench --workers 1 --budget-s "$1" --budget-mb "$2" \
          --price-sets "$3" --prove "$5" "$4" | tail -n 1' "$solve" "$budget" "$memory" "$sets" |
      sort -n -k 1,1
    ;;
  *)
    echo "usage: bench.sh [BUILD_DIR] [BUDGET_SECONDS] [solve | prove [PRICE_SETS]]" >&2
    exit 2
    ;;
esac
