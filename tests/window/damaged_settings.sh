#!/usr/bin/env bash
# A settings file a crash left damaged (the three bytes "[", NUL, "]") in the real window: the
# game opens its window and shows the title, says which line it passed over, and ends with exit
# code 0 when its window is closed. A game that hangs reading the file shows no window.
#   damaged_settings.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir damaged-settings
link_from_source Images Sounds
mkdir -p "$XDG_CONFIG_HOME/tessarind"
settings="$XDG_CONFIG_HOME/tessarind/settings.ini"
printf '[\0]' > "$settings"

start_game_to_title "$game"
/usr/bin/python3 "$here/close_window.py" "$window"
wait_for_end

if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; exit 1
fi
if ! grep -q "settings.ini:1: holds a NUL byte or another control character; ignored" \
    "$work/game-stderr.txt"; then
  echo "the damaged line was not told:"; cat "$work/game-stderr.txt"; exit 1
fi
echo "the title showed with the damaged line told, and the game ended with exit code 0"
