#!/bin/sh
# Runs the solver over all twenty stages and prints moves, verdict, bounds, nodes, seconds and
# peak memory per stage. Not a test: it takes minutes.
#   tools/solver/bench.sh [BUILD_DIR] [BUDGET_SECONDS] [solve | prove [PRICE_SETS]]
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
    echo "stage  moves  verdict     bound@start  lower  nodes         seconds  peak MB"
    grep -E '^[0-9]+ [0-9]+ (best|optimal) [UDLR]+$' "$here/../../Data/solutions.txt" |
      while read -r stage _ _ moves; do
        "$solve" --bench --workers 1 --budget-s "$budget" --budget-mb 20000 \
          --price-sets "$sets" --prove "$moves" "$stage" | tail -n 1
      done
    ;;
  *)
    echo "usage: bench.sh [BUILD_DIR] [BUDGET_SECONDS] [solve | prove [PRICE_SETS]]" >&2
    exit 2
    ;;
esac
