#!/usr/bin/env bash
# tessarind-solve's share code options: --code prints a stage's code on one line, --stage solves
# the stage a code holds and verifies moves on it, and a code that cannot be read is told in one
# line on stderr with exit status 1; options that cannot go together are a usage error (2).
#   share_code_options.sh TESSARIND_SOLVE SOURCE_DIR
set -uo pipefail
solve=$1
source_dir=$2
pack=$source_dir/packs/first-lessons.txt
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Every built-in stage: one line of the code's alphabet, written the same from the stage it holds,
# and the best known solution clears the stage the code holds.
while read -r stage steps _ moves; do
  code=$("$solve" --code "$stage") || fail "--code $stage: exit status $?"
  [[ $code =~ ^[0-9A-HJKMNP-TV-Z]+$ ]] || fail "--code $stage printed \"$code\""
  again=$("$solve" --stage "$code" --code 1)
  [ "$again" = "$code" ] || fail "stage $stage: --stage CODE --code 1 printed \"$again\""
  said=$("$solve" --stage "$code" --verify "$moves")
  [ "$said" = "stage 1: $steps moves, clears the stage" ] || fail "stage $stage: $said"
done <"$source_dir/Data/solutions.txt"

# A pack's stage with its name, verified and solved from its code; stage 1 named after the moves
# or not.
code=$("$solve" --pack "$pack" --code 1)
for verify in "--verify RRRR" "--verify RRRR 1"; do
  # shellcheck disable=SC2086 # the options are words
  said=$("$solve" --stage "$code" $verify)
  [ "$said" = "stage 1 (Meet): 4 moves, clears the stage" ] || fail "$verify: $said"
done
said=$("$solve" --stage "$code" --quiet --workers 1 --budget-nodes 2000 | head -n 1)
[ "$said" = "stage 1 (Meet): 4 moves, optimal" ] || fail "solving the code's stage: $said"

# A code that cannot be read: nothing on stdout, one line on stderr, exit status 1.
refused() {
  local expected=$1
  shift
  local out err status
  err=$("$solve" "$@" 2>&1 >/dev/null)
  out=$("$solve" "$@" 2>/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "$*: exit status $status"
  [ -z "$out" ] || fail "$*: printed \"$out\""
  [ "$err" = "tessarind-solve: $expected" ] || fail "$*: said \"$err\""
}
mistyped=${code:0:5}$([ "${code:5:1}" = A ] && echo B || echo A)${code:6}
refused "the share code is empty" --stage ""
refused "the share code is cut short: it has 10 of its ${#code} characters" --stage "${code:0:10}"
refused "the share code is mistyped: its checksum does not match" --stage "$mistyped"
refused "the share code is mistyped: its checksum does not match" --stage "$mistyped" --verify RRRR
refused "the share code is of version 3, made by a newer Tessarind; this one reads version 1" \
  --stage "3${code:1}"
refused "the share code holds '!' at character $((${#code} + 1)): a code has only digits and the letters A to Z but I, L, O and U" \
  --stage "$code!"

# Usage errors: a code and a pack at once, moves without a stage and no code, a stage the code
# has not.
for args in "--stage $code --pack $pack" "--verify RRRR" "--code" "--stage $code 2"; do
  # shellcheck disable=SC2086 # the options are words
  "$solve" $args >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "$args: exit status $status"
done

exit "$failed"
