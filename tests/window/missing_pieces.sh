#!/usr/bin/env bash
# The game in a real window with pieces missing: no font at all, no sound device (the default
# audio driver, which finds none here), and a save file it may not read. It runs as an
# unprivileged user (root reads through file modes), plays, and quits with exit code 0.
#   missing_pieces.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tessarind-missing-XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
ln -s "$source_dir/Images" "$work/Images"
ln -s "$source_dir/Sounds" "$work/Sounds"
printf '\014\000\000\000' > "$work/Savedata.dat"   # twelve stages cleared, if it could be read
chmod 000 "$work/Savedata.dat"
cat > "$work/no-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/font-cache</cachedir></fontconfig>
CONF

# A virtual X server of our own, without authorisation, so the unprivileged game may use it.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> "$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset SDL_AUDIODRIVER

cd "$work"
setpriv --reuid=65534 --regid=65534 --clear-groups \
  env FONTCONFIG_FILE="$work/no-fonts.conf" HOME="$work" "$game" 2> game-stderr.txt &
game_pid=$!
window=$(bash "$here/find_window.sh")
xdotool windowfocus --sync "$window" || true
tap() { xdotool keydown "$1"; sleep 0.06; xdotool keyup "$1"; }
sleep 1; tap space; sleep 1; tap Return; sleep 2
tap Right; sleep 0.3; tap Down; sleep 0.5
import -window root -crop 640x480+80+60 play.png
tap Escape; sleep 1; tap Escape
status=0
wait "$game_pid" || status=$?

if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; cat game-stderr.txt; exit 1
fi
colours=$(convert play.png -unique-colors -format '%w' info:)
if [ "$colours" -lt 16 ]; then
  echo "the play screen looks blank ($colours colours)"; exit 1
fi
grep -q "no font" game-stderr.txt || { echo "no word of the missing font"; cat game-stderr.txt; exit 1; }
grep -q "no sound" game-stderr.txt || { echo "no word of the missing sound device"; cat game-stderr.txt; exit 1; }
echo "played without a font, a sound device or a readable save file; exit code 0"
sed 's/^/  stderr: /' game-stderr.txt
