#!/usr/bin/env bash
# The mouse in the real window: a click on stage 1's row plays it, a click on a floor cell walks
# the figure there, and the cell it left and the cell it reached show it; Escape twice quits.
#   click_to_walk.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir click
link_from_source Images Sounds Data

# A 32-pixel cell of the picture as a region of the screen, and a point in its middle.
cell_region() { echo "32x32+$((80 + $1 * 32))+$((60 + $2 * 32))"; }
click_cell() { click_at $((80 + $1 * 32 + 16)) $((60 + $2 * 32 + 16)); }

start_game_to_title "$game"
tap_until_change space
# Stage 1's row, under the cursor already: one click plays it. The banner shows, then goes.
shown=$(picture "$canvas")
click_at $((80 + 150)) $((60 + 135))
wait_for_change
wait_for_change
start_cell=$(picture "$(cell_region 1 1)")
target_cell=$(picture "$(cell_region 8 10)")
click_cell 8 10
arrived() { [ "$(picture "$(cell_region 8 10)")" != "$target_cell" ]; }
wait_until "the figure never reached the clicked cell (8, 10)" arrived
if [ "$(picture "$(cell_region 1 1)")" = "$start_cell" ]; then
  echo "the figure's starting cell still shows it"; exit 1
fi
hold_until_header_changes Escape
hold_until_end Escape

if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; exit 1
fi
echo "a click played stage 1 and a click on a floor cell walked the figure there"
