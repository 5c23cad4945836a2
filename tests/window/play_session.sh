#!/usr/bin/env bash
# A whole session in the real window, as a player plays it: the title, the stage select screen,
# stage 1 played to its clear, the results, Escape back from stage 2, and Escape to quit. Checks
# the exit code and the save file, and keeps a screenshot of each screen in SHOTS_DIR if given.
#   play_session.sh GAME SOURCE_DIR [SHOTS_DIR]
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tessarind-session-XXXXXX)
trap 'rm -rf "$work"' EXIT
ln -s "$source_dir/Images" "$work/Images"
ln -s "$source_dir/Sounds" "$work/Sounds"
# A clear of stage 1 in 123 moves, found by tools/solver.
moves=DDDDDDDDDDDURRRRRRRRRRRRRRRRRDDLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRUUUUUURULLLLLLLDLLLDLUUURULDLLLDLURUUULURLLDDRRRRRRRRDDDDDRDL

cat > "$work/session.sh" <<SESSION
set -euo pipefail
cd "$work"
moves=$moves
shot() { import -window root -crop 640x480+80+60 "$work/\$1.png"; }
# A key held for a moment, as a finger would: the game samples keys once per frame.
tap() { xdotool keydown "\$1"; sleep 0.06; xdotool keyup "\$1"; }
"$game" 2> game-stderr.txt &
game_pid=\$!
window=\$(bash "$here/find_window.sh")
xdotool windowfocus --sync "\$window" || true
sleep 1; shot title
tap space; sleep 1; shot select
tap Return; sleep 0.5; shot banner; sleep 1
for (( i = 0; i < \${#moves}; i++ )); do
  case "\${moves:i:1}" in U) tap Up;; D) tap Down;; L) tap Left;; R) tap Right;; esac
  sleep 0.2
done
sleep 1.3; shot clear
tap space; sleep 2; shot stage2
tap Escape; sleep 1; shot select-after
tap Escape
status=0
wait "\$game_pid" || status=\$?
echo "\$status" > exit-status.txt
SESSION

# A virtual X server now and then fails to serve a client on a loaded machine: a session that
# fails is played once more from the start before the test gives up.
played=""
for attempt in 1 2; do
  rm -f "$work/Savedata.dat" "$work/exit-status.txt"
  if SDL_AUDIODRIVER=dummy timeout 180 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/session.sh"; then
    played=yes
    break
  fi
  echo "session attempt $attempt failed"; cat "$work/game-stderr.txt" 2>/dev/null || true
done
if [ -z "$played" ]; then
  echo "the session failed"; exit 1
fi
if [ -n "$shots" ]; then
  mkdir -p "$shots"; cp "$work"/*.png "$shots"/
fi
status=$(cat "$work/exit-status.txt")
if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; cat "$work/game-stderr.txt"; exit 1
fi
expected=$(printf '\001\000\000\000\000\000\000\000\173' | od -An -tx1)
actual=$(head -c 9 "$work/Savedata.dat" | od -An -tx1)
size=$(stat -c %s "$work/Savedata.dat")
if [ "$size" != 124 ] || [ "$actual" != "$expected" ]; then
  echo "Savedata.dat does not hold stage 1 cleared in 123 moves (size $size, starts $actual)"
  exit 1
fi
echo "stage 1 cleared in the window in 123 moves, saved, and the game quit with exit code 0"
