# Shared by the tests of the real window: a virtual X server of the test's own, the game started
# in it, and waits for what the test needs next (the window, a picture on screen, the game's end).
# Every wait gives up after $wait_cap seconds with a one-line message; at the exit the game and
# the X server are ended and the work folder removed (kept when KEEP is set).
#   source wait_helpers.sh   (after `set -euo pipefail`)
# shellcheck shell=bash

wait_cap=45
helpers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work="" xvfb_pid="" game_pid="" window="" shown="" status=""
# The game's 640 x 480 picture in the middle of the 800 x 600 screen, and the strip at its top
# that shows the stage and the step count.
canvas=640x480+80+60
header=640x26+80+60

finish() {
  local code=$?
  set +e  # every step below is taken, whatever the one before it gave
  # A game that did not end is not left behind, whatever stopped the test; nor is the X server.
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  if [ "$code" != 0 ] && [ "$code" != 77 ]; then
    for log in game xvfb; do
      if [ -s "$work/$log-stderr.txt" ]; then sed "s/^/  $log stderr: /" "$work/$log-stderr.txt"; fi
    done
  fi
  if [ -n "$work" ] && [ -z "${KEEP:-}" ]; then rm -rf "$work"; fi
  exit "$code"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# A fresh folder for the test under $TMPDIR, in $work. The game's settings file is made in it, not
# in the developer's own ~/.config.
make_work_dir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-$1-XXXXXX")
  export XDG_CONFIG_HOME="$work/config"
}

# Links each named folder of the repository ($source_dir: Images, Sounds, Data) into $work, the
# game's working directory.
link_from_source() {
  local folder
  for folder in "$@"; do ln -s "$source_dir/$folder" "$work/$folder"; done
}

# Runs the command "$@" until it succeeds; fails with the message $1 after $wait_cap seconds.
wait_until() {
  local message=$1 end=$((SECONDS + wait_cap))
  shift
  until "$@"; do
    if [ "$SECONDS" -ge "$end" ]; then
      echo "$message (waited $wait_cap s)" >&2
      return 1
    fi
    sleep 0.1
  done
}

# An 800 x 600 virtual X server; it picks a free display number itself and writes it to fd 3. No
# authorisation, so a game run as another user may use it too; it only listens locally. It never
# resets: by default the server starts over whenever its last client leaves, as each look of
# xdotool's does before the game has connected, and a connection opened during that start-over is
# refused (about one in thirty while xdotool looks in a loop), so the game would find no display.
start_display() {
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb-stderr.txt" &
  xvfb_pid=$!
  wait_until "the X server gave no display number" test -s "$work/display"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  wait_until "the X server on $DISPLAY does not answer" display_answers
}
display_answers() { xdotool getdisplaygeometry > /dev/null 2>&1; }

# Starts "$@" in the background with its errors in $work/game-stderr.txt, its process in $game_pid.
start_game() {
  "$@" 2>> "$work/game-stderr.txt" &
  game_pid=$!
}

# The whole start of most tests: the X server, the game run in $work with no sound device, and
# its title on screen in a window that has the keyboard focus.
start_game_to_title() {
  start_display
  cd "$work"
  export SDL_AUDIODRIVER=dummy
  start_game "$@"
  wait_for_window
  wait_for_many_colours
}

# `xdotool search --sync` gives up with a BadWindow error when a window goes away while it looks
# at it, so here a look that fails is simply made again.
find_window() {
  window=$(xdotool search --onlyvisible --name '^Tessarind$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ]
}
# A focus asked for before the window is ready to take it is lost without a word, so each look
# asks again. Each look also finds the window again: the first one seen may be replaced by another
# of the same name while the game sets up its renderer (SDL makes the window anew when it needs
# other properties), and a focus asked of the old one would never come.
take_focus() {
  find_window || return 1
  xdotool windowfocus "$window" 2>/dev/null || true
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}

# The game's window, in $window, once it is visible, and the keyboard focus given to it. A game
# that has already ended will show none, so that is told at once.
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
window_or_end() { find_window || game_ended; }
wait_for_window() {
  wait_until "no game window" window_or_end
  if [ -z "$window" ]; then
    wait_for_end
    echo "the game ended with exit code $status before it showed a window" >&2
    return 1
  fi
  wait_until "the game's window did not take the keyboard focus" take_focus
}

# A checksum of the picture in the region $1 of the screen, such as $canvas.
picture() { import -window root -crop "$1" rgb:- | md5sum; }
# How many colours the game's picture holds.
colours() { import -window root -crop "$canvas" png:- | convert png:- -unique-colors -format %w info:; }
# Saves the game's picture as $work/$1.png.
shot() { import -window root -crop "$canvas" +repage "$work/$1.png"; }

# The window starts black; a picture of many colours (the title) is what the game drew in it.
many_colours() { local n; n=$(colours) && [ "$n" -gt 16 ]; }
wait_for_many_colours() { wait_until "the window never showed a picture of many colours" many_colours; }

# Until the picture differs from $shown, the last one a wait below saw; $shown then holds the new.
differs() { local now; now=$(picture "$canvas") && [ "$now" != "$shown" ] && shown=$now; }
wait_for_change() { wait_until "the picture did not change" differs; }

# A key pressed and let go as a finger does it: held long enough for the game, which samples keys
# once per pass (every 17-60 ms), to see it.
tap() { xdotool keydown "$1"; sleep 0.08; xdotool keyup "$1"; }

# A click of the left button at the screen's point (x, y), held as a finger holds it.
click_at() { xdotool mousemove "$1" "$2" mousedown 1; sleep 0.08; xdotool mouseup 1; }

# For a screen that waits for any key (the title, the results): their picture on show means the
# wait has begun, and a key pressed then is noticed even if the game looks only after its release.
tap_until_change() {
  shown=$(picture "$canvas")
  tap "$1"
  wait_for_change
}

# For a screen that only looks at keys now and then (after a cooldown, between slides, after the
# stage banner's second): each key is held until the picture changes and then let go at once, so
# it is taken exactly once. $shown then holds the picture it led to.
hold_until_change() {
  /usr/bin/python3 "$helpers_dir/hold_key.py" "$canvas" "$@"
  shown=$(picture "$canvas")
}

# The same, watching only the header of the play screen, which stands still while the figure
# walks: it changes with the step count (a move that is not blocked) and when play is left.
hold_until_header_changes() {
  /usr/bin/python3 "$helpers_dir/hold_key.py" "$header" "$@"
  shown=$(picture "$canvas")
}

# Waits for the game to end and puts its exit code in $status.
wait_for_end() {
  if ! timeout "$wait_cap" tail --pid="$game_pid" -f /dev/null; then
    echo "the game did not end (waited $wait_cap s)" >&2
    return 1
  fi
  status=0
  # shellcheck disable=SC2034  # read by the test that sourced this file
  wait "$game_pid" || status=$?
  game_pid=""
}

# The key held until the game has ended: where it is read only after a cooldown, a tap could fall
# inside the cooldown and be lost.
hold_until_end() {
  xdotool keydown "$1"
  wait_for_end
  xdotool keyup "$1"
}

# The installed game ended with exit code 0, and its title, saved as $work/title.png, is a picture
# of many colours (their count left in $colours); a one-line reason and a failure otherwise.
expect_ended_well_after_a_title() {
  if [ "$status" != 0 ]; then
    echo "the installed game ended with exit code $status"; exit 1
  fi
  colours=$(convert "$work/title.png" -unique-colors -format '%w' info:)
  if [ "$colours" -lt 16 ]; then
    echo "the title looks blank ($colours colours)"; exit 1
  fi
}
