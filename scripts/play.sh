#!/usr/bin/env bash
# Builds Tessarind and plays it in its window. The repository's top folder is the game's working
# directory: it holds Images, Sounds and the save file, Savedata.dat.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/install-deps.sh" play
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DTESSARIND_TESTS=OFF >/dev/null
cmake --build "$top/build/release" --target tessarind -j "$(nproc)"
cd "$top"
exec "$top/build/release/tessarind"
