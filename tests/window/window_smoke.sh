#!/usr/bin/env bash
# The game in a real window on a virtual X server: it opens, takes keys, shows a picture that is
# not blank, and ends with exit code 0 when its window is closed.
#   window_smoke.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tessarind-window-XXXXXX)
trap 'rm -rf "$work"' EXIT
ln -s "$source_dir/Images" "$work/Images"
ln -s "$source_dir/Sounds" "$work/Sounds"

cat > "$work/session.sh" <<SESSION
set -euo pipefail
cd "$work"
"$game" 2> game-stderr.txt &
game_pid=\$!
window=\$(bash "$here/find_window.sh")
xdotool windowfocus --sync "\$window" || true
sleep 1
xdotool key --delay 80 space          # the title's key wait
sleep 1                               # the stage select screen's cooldown
xdotool key --delay 80 Return         # stage 1
sleep 2                               # its banner
xdotool keydown Right; sleep 0.4; xdotool keyup Right
sleep 0.5
import -window root shot.png
/usr/bin/python3 "$here/close_window.py" "\$window"
status=0
wait "\$game_pid" || status=\$?
echo "\$status" > exit-status.txt
SESSION

if ! SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/session.sh"; then
  echo "the window session failed"
  cat "$work/game-stderr.txt" 2>/dev/null || true
  exit 1
fi

if [ -n "${TESSARIND_SHOT:-}" ]; then cp "$work/shot.png" "$TESSARIND_SHOT"; fi
status=$(cat "$work/exit-status.txt")
if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; cat "$work/game-stderr.txt"; exit 1
fi
colours=$(convert "$work/shot.png" -crop 640x480+80+60 -unique-colors -format '%w' info:)
echo "exit code 0; the screenshot shows $colours colours"
if [ "$colours" -lt 16 ]; then
  echo "the window looks blank"; exit 1
fi
