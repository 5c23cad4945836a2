#!/usr/bin/env bash
# The game in a real window with pieces missing: no font at all, no sound device (the default
# audio driver, which finds none here), and a save file it may not read. It runs as an
# unprivileged user (root reads through file modes), plays, and quits with exit code 0.
#   missing_pieces.sh GAME SOURCE_DIR
set -euo pipefail
if [ "$(id -u)" != 0 ]; then
  echo "skipped: needs root to run the game as another user (setpriv)"
  exit 77
fi
game=$(realpath "$1")
source_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../window
source "$here/wait_helpers.sh"
make_work_dir missing
chmod 755 "$work"
link_from_source Images Sounds
printf '\014\000\000\000' > "$work/Savedata.dat"   # twelve stages cleared, if it could be read
chmod 000 "$work/Savedata.dat"
cat > "$work/no-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/font-cache</cachedir></fontconfig>
CONF

# Without a font the header shows no step count, and the walking figure changes the picture on
# its own; a move shows as the figure's old cell looking like an empty one once its slide is over.
cell() { picture "32x32+$((80 + 32 * $1))+$((60 + 32 * $2))"; }
alike() { [ "$(cell "$1" "$2")" = "$(cell "$3" "$4")" ]; }
# A tap can be lost (one that falls in the banner's second is never read), so tap again until the
# cells show the step: tap KEY MESSAGE CHECK..., looking for up to a second after each tap.
step() {
  local key=$1 message=$2
  shift 2
  for _ in $(seq 15); do
    tap "$key"
    for _ in $(seq 10); do
      if "$@"; then return 0; fi
      sleep 0.1
    done
  done
  echo "$message (tapped $key 15 times)" >&2
  return 1
}

start_display
cd "$work"
unset SDL_AUDIODRIVER
start_game setpriv --reuid=65534 --regid=65534 --clear-groups \
  env FONTCONFIG_FILE="$work/no-fonts.conf" HOME="$work" "$game"
wait_for_window
wait_for_many_colours              # the title, waiting for a key
tap_until_change space             # the stage select screen
hold_until_change Return           # stage 1 with its banner, a second's pause
wait_for_change                    # the banner gone: the play passes read the arrows
step Right "the figure did not step right" alike 1 1 1 2  # from (1,1) to (2,1)
step Down "the figure did not step down" alike 2 1 1 1    # on to (2,2)
shot play
hold_until_header_changes Escape   # the stage select screen
hold_until_end Escape

if [ "$status" != 0 ]; then
  echo "the game ended with exit code $status"; exit 1
fi
colours=$(convert play.png -unique-colors -format '%w' info:)
if [ "$colours" -lt 16 ]; then
  echo "the play screen looks blank ($colours colours)"; exit 1
fi
grep -q "no font" game-stderr.txt || { echo "no word of the missing font"; cat game-stderr.txt; exit 1; }
grep -q "no sound" game-stderr.txt || { echo "no word of the missing sound device"; cat game-stderr.txt; exit 1; }
echo "played without a font, a sound device or a readable save file; exit code 0"
sed 's/^/  stderr: /' game-stderr.txt
