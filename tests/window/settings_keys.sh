#!/usr/bin/env bash
# Keys moved by the settings file, in the real window: E starts the stage under the cursor and Q
# goes back and quits, in place of Enter and Escape; the game leaves the file as it was.
#   settings_keys.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir settings
link_from_source Images Sounds Data
mkdir -p "$XDG_CONFIG_HOME/tessarind"
settings="$XDG_CONFIG_HOME/tessarind/settings.ini"
printf '; mine\n[keys]\nconfirm = E\nback = Q\n' > "$settings"
before=$(md5sum < "$settings")

start_game_to_title "$game"
tap_until_change space
hold_until_change e
hold_until_header_changes q
hold_until_end q

if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; exit 1
fi
if [ -s "$work/game-stderr.txt" ] && grep -q "settings.ini" "$work/game-stderr.txt"; then
  echo "the settings file was told as wrong:"; cat "$work/game-stderr.txt"; exit 1
fi
if [ "$(md5sum < "$settings")" != "$before" ]; then
  echo "the game changed the settings file"; exit 1
fi
echo "E started the stage, Q left it and quit, as the settings file binds them"
