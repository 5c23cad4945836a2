#!/usr/bin/env bash
# Prints the id of the game's visible window once there is one (within 20 s). `xdotool search
# --sync` gives up with a BadWindow error when a window goes away while it looks at it, so here a
# look that fails is simply made again.
#   find_window.sh
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Tessarind$' 2>/dev/null | head -n 1) || true
  if [ -n "$window" ]; then
    echo "$window"
    exit 0
  fi
  sleep 0.2
done
echo "no game window within 20 s" >&2
exit 1
