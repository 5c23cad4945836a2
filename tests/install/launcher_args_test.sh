#!/usr/bin/env bash
# The installed launcher's arguments: each goes on to the game, and an argument or option value
# naming an existing file relative to the player's folder reaches the game as an absolute path,
# since the game runs in the data folder. The installed game is replaced by a stand-in that
# writes down its folder and its arguments.
#   launcher_args_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-launcher-XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
launcher=$(find "$work/prefix" \( -path '*/bin/tessarind' -o -path '*/games/tessarind' \) -type f | head -n 1)
game=$(find "$work/prefix" -path '*/tessarind/tessarind' -type f | head -n 1)
if [ -z "$launcher" ] || [ -z "$game" ]; then
  echo "no launcher or game in the install tree"; exit 1
fi
cat > "$game" <<'STAND_IN'
#!/bin/sh
pwd
for argument do printf '[%s]\n' "$argument"; done
STAND_IN

mkdir -p "$work/player/levels" "$work/player/with space" "$work/xdg"
touch "$work/player/mystages.txt" "$work/player/my.ini" "$work/player/levels/pack two.txt" \
      "$work/player/with space/a=b.txt" "$work/player/--odd"
cd "$work/player"
player=$(pwd)
out=$(XDG_DATA_HOME="$work/xdg" "$launcher" --classic --pack mystages.txt --settings=my.ini \
      --pack=levels/pack\ two.txt "with space/a=b.txt" --pack=missing.txt missing.txt \
      --settings= "$player/my.ini" ./my.ini --help -- --odd "")
expected="$work/xdg/tessarind
[--classic]
[--pack]
[$player/mystages.txt]
[--settings=$player/my.ini]
[--pack=$player/levels/pack two.txt]
[$player/with space/a=b.txt]
[--pack=missing.txt]
[missing.txt]
[--settings=]
[$player/my.ini]
[$player/./my.ini]
[--help]
[--]
[--odd]
[]"
if [ "$out" != "$expected" ]; then
  echo "the game was given:"; echo "$out"; echo "instead of:"; echo "$expected"; exit 1
fi
echo "the launcher passed 15 arguments on, the 5 naming files relative to the player's folder made absolute"
