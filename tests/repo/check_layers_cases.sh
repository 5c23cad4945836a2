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
  "the_lp_solver_in_the_solver:fail:solver/bound.cpp:#include <ClpSimplex.hpp>"
  "the_lp_solver_by_its_folder:fail:game/plan.cpp:#include <coin/CoinPackedMatrix.hpp>"
  "a_folder_that_is_no_layer:fail:shell/main.cpp:#include <cstdio>"
  "the_browser_in_its_platform:pass:platform/web.cpp:#include <emscripten.h>"
  "the_browser_in_a_main:pass:app/web_main.cpp:#include <emscripten.h>\nint main() {}"
  "the_browser_in_the_game:fail:game/search.cpp:#include <emscripten.h>"
  "the_browser_build_named_in_the_screens:fail:screens/play.cpp:#ifdef __EMSCRIPTEN__"
  "the_browser_in_the_entry_routine:fail:app/game_main.cpp:#if defined(__EMSCRIPTEN__)"
)
failed=0
for case in "${cases[@]}"; do
  IFS=: read -r name expected file line <<< "$case"
  tree="$work/$name"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%b\n' "$line" > "$tree/$file"
  result=pass
  cmake -DSOURCE_DIR="$tree" -P "$check" > "$work/$name.txt" 2>&1 || result=fail
  if [ "$result" != "$expected" ]; then
    echo "$name: the check gave $result, expected $expected"; cat "$work/$name.txt"; failed=1
  fi
done
[ "$failed" = 0 ] && echo "every case gave its expected result"
exit "$failed"
