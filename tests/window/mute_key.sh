#!/usr/bin/env bash
# M in the real window: on the title, whose wait it must not end, a notice shows in the picture's
# corner and goes again; the title is still waiting afterwards, and a real key then ends it.
#   mute_key.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir mute
link_from_source Images Sounds
# The picture's bottom-right corner, where the notice shows.
corner=160x48+560+492

start_game_to_title "$game"
title=$(picture "$canvas")
title_corner=$(picture "$corner")

corner_differs() { [ "$(picture "$corner")" != "$title_corner" ]; }
title_again() { [ "$(picture "$canvas")" = "$title" ]; }
tap m
wait_until "M showed no notice in the corner" corner_differs
shot muted
wait_until "the notice did not go, or M ended the title's wait" title_again
tap_until_change space             # the title was still waiting: a real key ends it
/usr/bin/python3 "$here/close_window.py" "$window"
wait_for_end
if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; exit 1
fi
echo "M showed its notice and went, and the title waited on"
