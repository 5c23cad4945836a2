#!/usr/bin/env bash
# Writes the stored trace of every script here anew with the given headless runner, for the
# classic game (--classic), after a change that is meant to alter what the game calls. Review the
# difference before committing it: `git diff tests/traces` shows it line by line once the clone
# has the driver for gzipped text (`git config diff.gzip.textconv "gzip -dc"`, see .gitattributes).
#   regenerate.sh TESSARIND_HEADLESS
set -euo pipefail
runner=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-traces-XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$here/../../Images" "$work/Images"
ln -s "$here/../../Sounds" "$work/Sounds"
ln -s "$here/../../Data" "$work/Data"
cd "$work"
for script in "$here"/*.script; do
  name=$(basename "$script" .script)
  rm -f Savedata.dat
  if [ -f "$here/$name.save" ]; then cp "$here/$name.save" Savedata.dat; fi
  "$runner" --classic --script "$script" --trace trace.txt || true
  gzip -9n < trace.txt > "$here/$name.trace.gz"
  echo "$name: $(wc -l < trace.txt) lines"
done
