#!/usr/bin/env bash
# The game started where there is no display: it ends at once with a one-line reason and a
# failing exit code, rather than running unseen where nothing can end it.
#   no_display.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-no-display-XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$source_dir/Images" "$work/Images"
ln -s "$source_dir/Sounds" "$work/Sounds"
cd "$work"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  XDG_CONFIG_HOME="$work/config" timeout 60 "$game" 2> stderr.txt || status=$?
if [ "$status" = 124 ]; then
  echo "the game was still running after 60 s without a display"; exit 1
fi
if [ "$status" = 0 ]; then
  echo "the game reported success without a display"; exit 1
fi
if ! grep -q "^tessarind: cannot start: .*no display" stderr.txt; then
  echo "no one-line reason for the missing display:"; sed 's/^/  stderr: /' stderr.txt; exit 1
fi
if [ -e Savedata.dat ]; then
  echo "a game that never started wrote a save file"; exit 1
fi
echo "exit code $status: $(grep '^tessarind:' stderr.txt)"
