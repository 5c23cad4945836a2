#!/usr/bin/env bash
# The game in a real window on a virtual X server: it opens, takes keys, shows a picture that is
# not blank, and ends with exit code 0 when its window is closed.
#   window_smoke.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir window
link_from_source Images Sounds

start_game_to_title "$game"              # the title, waiting for a key
tap_until_change space             # the stage select screen
hold_until_change Return           # stage 1, read once the select screen's cooldown is over
hold_until_header_changes Right    # one step: the step count changes
shot play
/usr/bin/python3 "$here/close_window.py" "$window"
wait_for_end

if [ -n "${TESSARIND_SHOT:-}" ]; then cp "$work/play.png" "$TESSARIND_SHOT"; fi
if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; exit 1
fi
colours=$(convert "$work/play.png" -unique-colors -format '%w' info:)
echo "exit code 0; the screenshot shows $colours colours"
if [ "$colours" -lt 16 ]; then
  echo "the window looks blank"; exit 1
fi
