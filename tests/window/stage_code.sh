#!/usr/bin/env bash
# The window's game given a share code it cannot read: one line saying what is wrong and exit
# status 1, before any window opens (no display is needed to see it), and nothing written.
#   stage_code.sh GAME SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-stage-code-XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$source_dir/Images" "$work/Images"
ln -s "$source_dir/Sounds" "$work/Sounds"
cd "$work"

for code in 11E008W5 11E008W5P12GW1YPTJ2AGB8T13427074G8N0HJW1FJFGS8 'no code'; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" timeout 60 "$game" --stage "$code" 2> stderr.txt || status=$?
  if [ "$status" != 1 ]; then
    echo "--stage '$code': exit status $status, not 1"; sed 's/^/  stderr: /' stderr.txt; exit 1
  fi
  if [ "$(wc -l < stderr.txt)" != 1 ] || ! grep -q '^tessarind: --stage: ' stderr.txt; then
    echo "--stage '$code': not one line of reason:"; sed 's/^/  stderr: /' stderr.txt; exit 1
  fi
  if [ -e packs ] || [ -e Savedata.dat ] || [ -e data ]; then
    echo "--stage '$code' wrote a file"; exit 1
  fi
  echo "--stage '$code': $(cat stderr.txt)"
done
