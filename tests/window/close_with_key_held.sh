#!/usr/bin/env bash
# The real window closed while R is held in play: once by the window manager's close request
# (WM_DELETE_WINDOW), once by SIGTERM. Each time the game must end by itself with exit code 0.
#   close_with_key_held.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-close-XXXXXX")
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
ln -s "$source_dir/Images" "$work/Images"
ln -s "$source_dir/Sounds" "$work/Sounds"

cat > "$work/session.sh" <<SESSION
set -euo pipefail
cd "$work"
game_pid=""
# A game that did not end is not left behind.
trap '[ -z "\$game_pid" ] || kill -KILL "\$game_pid" 2>/dev/null || true' EXIT
picture() { import -window root -crop 640x480+80+60 png:- | md5sum; }
# Holds a key until the picture changes (within 20 s): the screen it leads to is on show.
hold_until_change() {
  local before; before=\$(picture)
  xdotool keydown "\$1"
  for _ in \$(seq 200); do
    [ "\$(picture)" != "\$before" ] && { xdotool keyup "\$1"; return 0; }
    sleep 0.1
  done
  xdotool keyup "\$1"; echo "the picture did not change on \$1" >&2; return 1
}
# Waits up to 20 s for the game to end and records its exit code after the label \$1.
wait_for_end() {
  timeout 20 tail --pid="\$game_pid" -f /dev/null || { echo "\$1: the game did not end" >&2; return 1; }
  local status=0; wait "\$game_pid" || status=\$?; echo "\$1: exit \$status" >> results.txt
}
# Title, stage select, stage 1 in play with R held: every pass restarts the attempt.
start_stage1_holding_r() {
  "$game" 2>> game-stderr.txt &
  game_pid=\$!
  window=\$(bash "$here/find_window.sh")
  xdotool windowfocus --sync "\$window" || true
  # The title is on show once the window shows a picture of many colours.
  for _ in \$(seq 100); do
    [ "\$(import -window root -crop 640x480+80+60 png:- | convert png:- -unique-colors -format %w info:)" -gt 16 ] && break
    sleep 0.2
  done
  hold_until_change space
  hold_until_change Return
  xdotool keydown r
  sleep 0.3  # held as a finger would, for some passes of restarts
}

start_stage1_holding_r
/usr/bin/python3 "$here/close_window.py" "\$window"
wait_for_end "close request"
xdotool keyup r

start_stage1_holding_r
kill -TERM "\$game_pid"
wait_for_end SIGTERM
xdotool keyup r
SESSION

if ! SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/session.sh"; then
  echo "the window session failed"
  cat "$work/results.txt" "$work/game-stderr.txt" 2>/dev/null || true
  exit 1
fi
cat "$work/results.txt"
expected=$'close request: exit 0\nSIGTERM: exit 0'
if [ "$(cat "$work/results.txt")" != "$expected" ]; then
  echo "the game did not end with exit code 0 both times"; cat "$work/game-stderr.txt"; exit 1
fi
