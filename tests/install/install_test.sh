#!/usr/bin/env bash
# The installed game: the install tree with its desktop entry, icons and AppStream metadata (both
# validated) and its manual page, and the installed launcher run as a player would start it, from
# another directory.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/../window/wait_helpers.sh"
make_work_dir install
app=io.github.tessarind.Tessarind

# 1. A packager's install: DESTDIR honoured, the usual places under the prefix.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
root="$work/stage/usr"
for file in bin/tessarind libexec/tessarind/tessarind share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml share/icons/hicolor/32x32/apps/$app.png \
    share/icons/hicolor/256x256/apps/$app.png share/tessarind/Images/title.png \
    share/tessarind/Sounds/5_village01.mp3 share/man/man6/tessarind.6.gz; do
  if [ ! -e "$root/$file" ]; then
    echo "missing from the install tree: $file"; exit 1
  fi
done
desktop-file-validate "$root/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml" >/dev/null
echo "install tree complete; desktop entry and AppStream metadata valid"

# 2. The installed launcher, started from an unrelated directory: it shows the title, and quits
#    from the stage select screen with Escape.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir -p "$work/elsewhere" "$work/xdg"
start_display
cd "$work/elsewhere"
export SDL_AUDIODRIVER=dummy
# env and the launcher both end by exec'ing the next, so $game_pid is the game's.
start_game env XDG_DATA_HOME="$work/xdg" "$work/prefix/bin/tessarind"
wait_for_window
wait_for_many_colours; shot title  # the title, waiting for a key
tap_until_change space             # the stage select screen
hold_until_end Escape              # read once the select screen's cooldown is over

expect_ended_well_after_a_title
data="$work/xdg/tessarind"
for folder in Images Sounds Data; do
  if [ ! -L "$data/$folder" ] || [ ! -d "$data/$folder/" ]; then
    echo "the data directory lacks a working link to $folder"; exit 1
  fi
done
if [ -e "$data/Savedata.dat" ] || [ -e "$work/elsewhere/Savedata.dat" ]; then
  echo "a save file was written although nothing was cleared"; exit 1
fi
echo "the installed launcher showed the title ($colours colours) and quit with exit code 0"
