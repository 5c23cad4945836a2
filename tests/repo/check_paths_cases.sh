#!/usr/bin/env bash
# check_paths.sh against small repositories made here, one fault each, and one without any.
#   check_paths_cases.sh CHECK_PATHS
set -euo pipefail
check=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-paths-XXXXXX")
trap 'rm -rf "$work"' EXIT

# name, expected exit status, then what the repository holds besides a README.
cases=(
  "clean:0:ln -s README.md readme-link; mkdir sub; ln -s ../README.md sub/up"
  "absolute_link:1:ln -s /usr/share readme-link"
  "link_outside:1:mkdir sub; ln -s ../../elsewhere sub/out"
  "text_naming_the_checkout:1:pwd -P > where.txt"
)
failed=0
for case in "${cases[@]}"; do
  IFS=: read -r name expected setup <<< "$case"
  repo="$work/$name"
  mkdir -p "$repo" && cd "$repo"
  git init -q . && echo "a repository" > README.md
  eval "$setup"
  git add -A && git -c user.name=t -c user.email=t@t commit -qm "$name"
  status=0
  bash "$check" "$repo" > output.txt || status=$?
  if [ "$status" != "$expected" ]; then
    echo "$name: exit status $status, expected $expected"; cat output.txt; failed=1
  fi
done
[ "$failed" = 0 ] && echo "every case gave its expected result"
exit "$failed"
