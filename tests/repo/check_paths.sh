#!/usr/bin/env bash
# Fails on what only works on one machine: a tracked symbolic link whose target is absolute or
# leads outside the repository, and tracked text that names the checkout's own absolute path.
#   check_paths.sh REPO
set -euo pipefail
repo=$(cd "$1" && pwd -P)
if ! top=$(git -C "$repo" rev-parse --show-toplevel 2>/dev/null); then
  echo "skipped: $repo is not a git checkout"
  exit 77
fi
cd "$top"
faults=0
while read -r mode blob _ path; do
  [ "$mode" = 120000 ] || continue
  target=$(git cat-file -p "$blob")
  case "$target" in
    /*) echo "$path: a link to the absolute path $target"; faults=$((faults + 1)); continue ;;
  esac
  # The target as a path inside the repository, with every ".." taken away.
  inside=$(/usr/bin/python3 -c 'import os, sys; print(os.path.normpath(os.path.join(os.path.dirname(sys.argv[1]), sys.argv[2])))' "$path" "$target")
  case "$inside" in
    ..|../*) echo "$path: a link that leads outside the repository ($target)"; faults=$((faults + 1)) ;;
  esac
done < <(git ls-files -s)
if named=$(git grep -n -I -F "$top" -- . | head -n 20) && [ -n "$named" ]; then
  echo "tracked text names this checkout's absolute path $top:"
  echo "$named"
  faults=$((faults + 1))
fi
if [ "$faults" -gt 0 ]; then
  exit 1
fi
echo "no tracked link or text depends on where the repository is"
