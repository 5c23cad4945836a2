#!/usr/bin/env bash
# The installed game: the install tree with its desktop entry, icons and AppStream metadata (both
# validated), and the installed launcher run as a player would start it, from another directory.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tessarind-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
app=io.github.tessarind.Tessarind

# 1. A packager's install: DESTDIR honoured, the usual places under the prefix.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
root="$work/stage/usr"
for file in bin/tessarind libexec/tessarind/tessarind share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml share/icons/hicolor/32x32/apps/$app.png \
    share/icons/hicolor/256x256/apps/$app.png share/tessarind/Images/title.png \
    share/tessarind/Sounds/5_village01.mp3; do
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
cat > "$work/session.sh" <<SESSION
set -euo pipefail
cd "$work/elsewhere"
XDG_DATA_HOME="$work/xdg" "$work/prefix/bin/tessarind" 2> "$work/game-stderr.txt" &
game_pid=\$!
window=\$(bash "$here/../window/find_window.sh")
xdotool windowfocus --sync "\$window" || true
sleep 1
import -window root "$work/title.png"
xdotool key --delay 80 space
sleep 1
xdotool key --delay 80 Escape
status=0
wait "\$game_pid" || status=\$?
echo "\$status" > "$work/exit-status.txt"
SESSION
if ! SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/session.sh"; then
  echo "the launcher session failed"; cat "$work/game-stderr.txt" 2>/dev/null || true; exit 1
fi
status=$(cat "$work/exit-status.txt")
if [ "$status" != 0 ]; then
  echo "the installed game ended with exit code $status"; cat "$work/game-stderr.txt"; exit 1
fi
colours=$(convert "$work/title.png" -crop 640x480+80+60 -unique-colors -format '%w' info:)
if [ "$colours" -lt 16 ]; then
  echo "the title looks blank ($colours colours)"; exit 1
fi
data="$work/xdg/tessarind"
for folder in Images Sounds; do
  if [ ! -L "$data/$folder" ] || [ ! -d "$data/$folder/" ]; then
    echo "the data directory lacks a working link to $folder"; exit 1
  fi
done
if [ -e "$data/Savedata.dat" ] || [ -e "$work/elsewhere/Savedata.dat" ]; then
  echo "a save file was written although nothing was cleared"; exit 1
fi
echo "the installed launcher showed the title ($colours colours) and quit with exit code 0"
