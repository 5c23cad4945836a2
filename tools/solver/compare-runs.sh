#!/bin/sh
# Runs tessarind-solve on one worker with node budgets over all twenty stages and a few options,
# and writes what it printed, less the seconds and the memory, to one file. Two builds that search
# alike write the same file: compare them with diff. Takes a few minutes on two cores.
#   tools/solver/compare-runs.sh SOLVE_BINARY OUT_FILE
set -eu
solve=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run per line: a name, then the arguments.
{
  for stage in $(seq 1 20); do
    echo "full-$stage --budget-nodes 2000 $stage"
  done
  for stage in 1 6 12 14; do
    echo "longer-$stage --budget-nodes 20000 $stage"
  done
  for stage in 2 10 16 18; do
    echo "first-$stage --no-improve --no-prove --budget-nodes 8000 $stage"
  done
  echo "region-10 --region-keys --no-pairs-first --no-prove --budget-nodes 3000 10"
  echo "region-14 --region-keys --no-pairs-first --no-prove --budget-nodes 3000 14"
  echo "guided-19 --line-guide --tight-weight 40 --no-pairs-first --no-prove --budget-nodes 3000 19"
  echo "locked-6 --locked-below 40 --no-prove --budget-nodes 3000 6"
  echo "hint-19 --forbid-pair 1,13,1,10 --no-pairs-first --tight-weight 40 --budget-nodes 3000 19"
  echo "opening-1 --no-prove --budget-nodes 3000 --opening RDDRRRRRDLULDDDDDDDRDLLLLUUUU 1"
  for stage in $(seq 1 20); do
    echo "verify-$stage --verify $(sed -n "s/^$stage [0-9]* [a-z]* //p" "$here/../../Data/solutions.txt") $stage"
  done
  for stage in 4 13 20; do
    echo "polish-$stage --budget-nodes 20000 --polish $(sed -n "s/^$stage [0-9]* [a-z]* //p" \
      "$here/../../Data/solutions.txt") $stage"
  done
} >"$work/runs"

# shellcheck disable=SC2016
xargs -P 2 -L 1 sh -c 'name=$1; shift; "$0" --quiet --workers 1 "$@" >"'"$work"'/$name.out" 2>&1 || true' \
  "$solve" <"$work/runs"

: >"$out"
while read -r name _; do
  echo "== $name" >>"$out"
  sed -e 's/, [0-9.]* s, peak [0-9]* MB$//' "$work/$name.out" >>"$out"
done <"$work/runs"
