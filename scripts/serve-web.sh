#!/usr/bin/env bash
# Builds the browser version (the CMake preset `web`) and serves its folder on localhost:
#   scripts/serve-web.sh [PORT]      then open http://localhost:PORT/ (8000 unless given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
cd "$top"
cmake --preset web >/dev/null
cmake --build --preset web
echo "Tessarind: http://localhost:$port/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$top/build/web/site"
