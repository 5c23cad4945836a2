#!/usr/bin/env bash
# The Debian package as a player meets it: lintian finds no error in it; `apt-get install` of the
# file installs it with its dependencies; `tessarind`, found on a player's PATH and started from
# another folder, shows the title, plays stage 1 to its clear and keeps the progress in
# $XDG_DATA_HOME/tessarind; `apt-get remove --purge` then leaves nothing of the package behind but
# the player's data folder. Needs root (or sudo) and a system without tessarind installed.
#   package_test.sh DEB
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../window
source "$here/../window/wait_helpers.sh"
make_work_dir package
app=io.github.tessarind.Tessarind
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# 1. lintian: errors fail the test; warnings and notes are shown.
lintian --fail-on error --display-level '>=info' "$deb"
echo "lintian found no error"

# 2. Installed as a player installs a downloaded package, from a folder apt's own user can read.
if dpkg-query -W -f='${Status}' tessarind 2>/dev/null | grep -q 'install ok installed'; then
  echo "tessarind is installed already; remove it first: apt-get remove --purge tessarind"
  exit 1
fi
installed=""
# Whatever stops the test, the package it installed goes again (after the game has ended).
remove_package() {
  local code=$?
  set +e
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  game_pid=""
  if [ -n "$installed" ]; then $sudo apt-get remove --purge -y -q tessarind >/dev/null 2>&1; fi
  (exit "$code")
  finish
}
trap remove_package EXIT
chmod 755 "$work"
cp "$deb" "$work/"
cd "$work"
installed=yes
$sudo apt-get install -y -q "./$(basename "$deb")" > "$work/apt-install.txt" 2>&1 ||
  { cat "$work/apt-install.txt"; exit 1; }
dpkg -L tessarind > "$work/files.txt"
for file in /usr/games/tessarind /usr/lib/games/tessarind/tessarind \
    /usr/share/games/tessarind/Images/title.png /usr/share/games/tessarind/Sounds/5_village01.mp3 \
    /usr/share/games/tessarind/Data/solutions.txt /usr/share/man/man6/tessarind.6.gz \
    /usr/share/doc/tessarind/copyright /usr/share/applications/$app.desktop \
    /usr/share/metainfo/$app.metainfo.xml /usr/share/icons/hicolor/256x256/apps/$app.png; do
  if [ ! -e "$file" ] || ! grep -qx "$file" "$work/files.txt"; then
    echo "the installed package lacks $file"; exit 1
  fi
done
desktop-file-validate /usr/share/applications/$app.desktop
appstreamcli validate --no-net /usr/share/metainfo/$app.metainfo.xml >/dev/null
echo "installed with apt-get: $(grep -c . "$work/files.txt") paths, desktop entry and AppStream metadata valid"

# 3. Played: `tessarind` on the PATH Debian gives its users, from an unrelated folder. Stage 1 is
#    cleared with its best known solution from the installed data, then the game is quit.
moves=$(awk '$1 == 1 { print $4 }' /usr/share/games/tessarind/Data/solutions.txt)
best=$(awk '$1 == 1 { print $2 }' /usr/share/games/tessarind/Data/solutions.txt)
arrows=$(sed 's/U/Up /g; s/D/Down /g; s/L/Left /g; s/R/Right /g' <<< "$moves")
mkdir -p "$work/elsewhere" "$work/home" "$work/xdg"
start_display
cd "$work/elsewhere"
export SDL_AUDIODRIVER=dummy
# env and the launcher both end by exec'ing the next, so $game_pid is the game's.
start_game env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME="$work/home" \
  XDG_DATA_HOME="$work/xdg" tessarind
wait_for_window
wait_for_many_colours; shot title  # the title, waiting for a key
tap_until_change space             # the stage select screen
hold_until_change Return           # stage 1, read once the select screen's cooldown is over
# Every move of the solution walks or pushes, so each one changes the step count.
# shellcheck disable=SC2086  # one key name per word
hold_until_header_changes $arrows
wait_for_change                    # the results
tap_until_change space             # stage 2
hold_until_header_changes Escape   # back to the stage select screen
hold_until_end Escape

expect_ended_well_after_a_title
data="$work/xdg/tessarind"
expected=$(printf '\001\000\000\000\000\000\000\000%b' "\\0$(printf '%o' "$best")" | od -An -tx1)
actual=$(head -c 9 "$data/Savedata.dat" 2>/dev/null | od -An -tx1)
if [ "$actual" != "$expected" ]; then
  echo "$data/Savedata.dat does not hold stage 1 cleared in $best moves (it starts $actual)"; exit 1
fi
leftovers=$(find "$work/elsewhere" "$work/home" -mindepth 1)
if [ -n "$leftovers" ]; then
  echo "the game wrote outside its data folder:"; echo "$leftovers"; exit 1
fi
echo "the installed game showed the title ($colours colours), kept stage 1 cleared in $best moves" \
  "in \$XDG_DATA_HOME/tessarind and quit with exit code 0"

# 4. Removed: every file of the package is gone, and every folder it made that no other package
#    shares; the player's data folder stays.
$sudo apt-get remove --purge -y -q tessarind > "$work/apt-remove.txt" 2>&1 ||
  { cat "$work/apt-remove.txt"; exit 1; }
installed=""
while read -r path; do
  if [ "$path" = /. ]; then continue; fi
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    if dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    echo "left behind after removal: the folder $path"; exit 1
  elif [ -e "$path" ] || [ -L "$path" ]; then
    echo "left behind after removal: $path"; exit 1
  fi
done < "$work/files.txt"
if [ ! -s "$data/Savedata.dat" ] || [ ! -L "$data/Images" ]; then
  echo "the removal touched the player's data folder"; exit 1
fi
echo "removed: none of the $(grep -c . "$work/files.txt") paths is left; the player's data folder stays"
