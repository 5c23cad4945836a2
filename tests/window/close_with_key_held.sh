#!/usr/bin/env bash
# The real window closed while R is held in play: once by the window manager's close request
# (WM_DELETE_WINDOW), once by SIGTERM. Each time the game must end by itself with exit code 0.
#   close_with_key_held.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir close
link_from_source Images Sounds

# Title, stage select, stage 1 in play with R held: every pass restarts the attempt.
start_stage1_holding_r() {
  start_game "$game"
  wait_for_window
  wait_for_many_colours            # the title, waiting for a key
  tap_until_change space           # the stage select screen
  hold_until_change Return         # stage 1 with its banner, a second's pause
  wait_for_change                  # the banner gone: the play passes run and read the keys
  xdotool keydown r
  # Held as a finger would, for some passes of restarts. Nothing on screen shows them: a pass
  # that restarts ends before it draws.
  sleep 0.3
}

start_display
cd "$work"
export SDL_AUDIODRIVER=dummy
results=()

start_stage1_holding_r
/usr/bin/python3 "$here/close_window.py" "$window"
wait_for_end
results+=("close request: exit $status")
xdotool keyup r

start_stage1_holding_r
kill -TERM "$game_pid"
wait_for_end
results+=("SIGTERM: exit $status")
xdotool keyup r

printf '%s\n' "${results[@]}"
if [ "${results[*]}" != "close request: exit 0 SIGTERM: exit 0" ]; then
  echo "the game did not end with exit code 0 both times"; cat "$work/game-stderr.txt"; exit 1
fi
