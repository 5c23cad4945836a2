#!/usr/bin/env bash
# cmake/check_layers.cmake against small source trees made here, one fault each, and one without.
#   check_layers_cases.sh CHECK_LAYERS_CMAKE
set -euo pipefail
check=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT

# name, expected result (pass or fail), file, the line it holds.
cases=(
  "board_alone:pass:board/rule.cpp:#include \"board/cell.h\""
  "screens_over_game:pass:screens/play.cpp:#include \"game/game_state.h\""
  "board_reaching_up:fail:board/rule.cpp:#include \"screens/play_screen.h\""
  "platform_knowing_the_game:fail:platform/window.cpp:#include \"game/game_state.h\""
  "sdl_in_the_game:fail:game/state.cpp:#include <SDL.h>"
  "a_folder_that_is_no_layer:fail:shell/main.cpp:#include <cstdio>"
)
failed=0
for case in "${cases[@]}"; do
  IFS=: read -r name expected file line <<< "$case"
  tree="$work/$name"
  mkdir -p "$tree/$(dirname "$file")"
  echo "$line" > "$tree/$file"
  result=pass
  cmake -DSOURCE_DIR="$tree" -P "$check" > "$work/$name.txt" 2>&1 || result=fail
  if [ "$result" != "$expected" ]; then
    echo "$name: the check gave $result, expected $expected"; cat "$work/$name.txt"; failed=1
  fi
done
[ "$failed" = 0 ] && echo "every case gave its expected result"
exit "$failed"
