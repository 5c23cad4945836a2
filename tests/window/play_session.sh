#!/usr/bin/env bash
# A whole session in the real window, as a player plays it: the title, the stage select screen,
# stage 1 played to its clear, the results, Escape back from stage 2, and Escape to quit. Checks
# the exit code and the save file, and keeps a screenshot of each screen in SHOTS_DIR if given.
#   play_session.sh GAME SOURCE_DIR [SHOTS_DIR]
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir session
link_from_source Images Sounds
# A clear of stage 1 in 123 moves, found by tools/solver.
moves=DDDDDDDDDDDURRRRRRRRRRRRRRRRRDDLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRUUUUUURULLLLLLLDLLLDLUUURULDLLLDLURUUULURLLDDRRRRRRRRDDDDDRDL
arrows=$(sed 's/U/Up /g; s/D/Down /g; s/L/Left /g; s/R/Right /g' <<< "$moves")

start_game_to_title "$game"; shot title
tap_until_change space; shot select
hold_until_change Return; shot banner
# Every move of the clear walks or pushes, none is blocked, so each one changes the step count.
# shellcheck disable=SC2086  # one key name per word
hold_until_header_changes $arrows
# The last move shows the results; "Press Any Key" joins them a second later.
wait_for_change; shot clear
tap_until_change space; shot stage2
hold_until_header_changes Escape; shot select-after
hold_until_end Escape

if [ -n "$shots" ]; then
  mkdir -p "$shots"; cp "$work"/*.png "$shots"/
fi
if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; exit 1
fi
expected=$(printf '\001\000\000\000\000\000\000\000\173' | od -An -tx1)
actual=$(head -c 9 "$work/Savedata.dat" | od -An -tx1)
size=$(stat -c %s "$work/Savedata.dat")
if [ "$size" != 124 ] || [ "$actual" != "$expected" ]; then
  echo "Savedata.dat does not hold stage 1 cleared in 123 moves (size $size, starts $actual)"
  exit 1
fi
echo "stage 1 cleared in the window in 123 moves, saved, and the game quit with exit code 0"
