#!/usr/bin/env bash
# Makes the README's screenshots with the headless runner: the title, the stage select screen, a
# stage in play with a hint on the board, the clear panel of stage 1 played by its best known
# solution, the stage editor (a blank stage, one being made, one that can never be cleared), and
# the daily stage and the endless set on the stage select screen, in Japanese (docs/screenshots)
# and English (docs/screenshots/en). Run it again whenever the screens change.
#   scripts/screenshots.sh [BUILD_DIR]      (default build/check; built here if need be)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/check}
out="$top/docs/screenshots"

if [ ! -x "$build/tessarind-headless" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target tessarind-headless -j "$(nproc)" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/tessarind-shots-XXXXXX")
trap 'rm -rf "$work"' EXIT
for folder in Images Sounds Data; do ln -s "$top/$folder" "$work/$folder"; done

# Taps one arrow key per move, 250 ms apart (a slide takes 160 ms), from the time $1.
moves_script() {
  local ms=$1 moves=$2 key i
  for ((i = 0; i < ${#moves}; i++)); do
    case ${moves:i:1} in U) key=Up ;; D) key=Down ;; L) key=Left ;; R) key=Right ;; esac
    echo "$ms press $key"
    echo "$((ms + 40)) release $key"
    ms=$((ms + 250))
  done
}

# A player who has cleared the first five stages, with their best counts: stage 1 at par (its
# best known count in Data/solutions.txt), the others above it.
python3 - "$work/Savedata.dat" "$top/Data/solutions.txt" <<'PY'
import struct, sys
bests = [0] * 31
with open(sys.argv[2]) as known:
    par1 = next(int(line.split()[1]) for line in known if line.split()[:1] == ["1"])
for stage, best in {1: par1, 2: 230, 3: 250, 4: 301, 5: 260}.items():
    bests[stage] = best
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack("<i", 5) + b"".join(struct.pack("<i", b) for b in bests[0:30]))
PY

for lang in ja en; do
shots=$out
if [ "$lang" = en ]; then shots=$out/en; fi
mkdir -p "$shots"
stage1=$(awk '$1 == 1 { print $4 }' "$top/Data/solutions.txt")
{
  echo "500 shot $shots/title.png"
  echo "600 press Space"
  echo "640 release Space"
  echo "1400 shot $shots/stage-select.png"
  echo "1500 press Enter"
  echo "1540 release Enter"
  moves_script 3000 "${stage1:0:12}"
  echo "6200 press H"
  echo "6240 release H"
  echo "6600 shot $shots/play.png"
  echo "6700 press R"
  echo "6740 release R"
  moves_script 8000 "$stage1"
  end=$((8000 + 250 * ${#stage1} + 1500))
  echo "$end shot $shots/clear.png"
  echo "$((end + 100)) close"
} > "$work/script.txt"

cp "$work/Savedata.dat" "$work/Savedata.start"
(cd "$work" && "$build/tessarind-headless" --script script.txt --idle-ms 0 --lang "$lang" >/dev/null)
cp "$work/Savedata.start" "$work/Savedata.dat"
rm -f "$work/Bestmoves.txt"

# The editor: a blank stage, a stage being made (painted with the mouse, its verdict proven), and
# a stage that can never be cleared, its blocks crossed.
cat > "$work/editor.txt" <<'PACK'
title: Editor shots
author: Tessarind

name: Three colours
theme: 4
@.......
.R.G.B..
........
.B.R.G..
........

name: Cornered
theme: 2
@.....
.G..#.
......
...#..
..#G#.
PACK
{
  echo "800 shot $shots/editor-empty.png"
  echo "900 press Escape"
  echo "940 release Escape"
  echo "1600 press Escape"
} > "$work/script.txt"
(cd "$work" && "$build/tessarind-headless" --script script.txt --idle-ms 0 --lang "$lang" \
  --edit new-pack.txt >/dev/null)
{
  echo "300 pointer 52 12"
  echo "300 press MouseLeft"
  echo "400 release MouseLeft"
  echo "600 pointer 48 240"
  echo "600 press MouseLeft"
  echo "700 pointer 200 240"
  echo "800 pointer 360 240"
  echo "900 release MouseLeft"
  echo "1000 pointer 240 170"
  echo "2400 shot $shots/editor-making.png"
  echo "2500 press Escape"
  echo "2540 release Escape"
  echo "3200 press Escape"
} > "$work/script.txt"
(cd "$work" && "$build/tessarind-headless" --script script.txt --idle-ms 0 --lang "$lang" \
  --edit editor.txt 1 >/dev/null)
{
  echo "1200 shot $shots/editor-dead.png"
  echo "1300 press Escape"
  echo "1340 release Escape"
  echo "2000 press Escape"
} > "$work/script.txt"
(cd "$work" && "$build/tessarind-headless" --script script.txt --idle-ms 0 --lang "$lang" \
  --edit editor.txt 2 >/dev/null)
rm -rf "$work/packs" "$work/new-pack.txt"

# The generated sets: the daily stage of a fixed date cleared once, and the endless set with a few
# stages cleared, its cursor on Medium after every band's stage is made.
printf '%s\n' "daily 2026-12-16 51" "endless 1 4" "endless 2 2" "endless 3 1" > "$work/Generated.txt"
{
  echo "600 press Space"
  echo "640 release Space"
  echo "1400 press Tab"
  echo "1440 release Tab"
  echo "2200 shot $shots/daily.png"
  echo "2300 press Tab"
  echo "2340 release Tab"
  local_ms=3000
  for key in Down Down Down Down Up Up; do
    echo "$local_ms press $key"
    echo "$((local_ms + 40)) release $key"
    local_ms=$((local_ms + 400))
  done
  echo "$((local_ms + 600)) shot $shots/endless.png"
  echo "$((local_ms + 700)) close"
} > "$work/script.txt"
(cd "$work" && "$build/tessarind-headless" --script script.txt --idle-ms 0 --lang "$lang" \
  --date 2026-12-16 >/dev/null)
rm -f "$work/Generated.txt"
echo "wrote $(cd "$shots" && ls ./*.png | tr '\n' ' ')to $shots"
done

# The generated sampler's ten stages, two a band, each played by its stored solution to its clear:
# the stage at its start and the clear panel (docs/screenshots/generated).
gen=$out/generated
mkdir -p "$gen"
cmake --build "$build" --target tessarind-solve -j "$(nproc)" >/dev/null
sampler=$top/packs/generated-sampler.txt
while read -r stage _ _ moves; do
  code=$("$build/tools/solver/tessarind-solve" --pack "$sampler" --code "$stage")
  {
    echo "600 press Space"
    echo "640 release Space"
    echo "1400 press Enter"
    echo "1440 release Enter"
    echo "3900 shot $gen/$(printf %02d "$stage")-start.png"
    moves_script 4000 "$moves"
    end=$((4000 + 250 * ${#moves} + 1500))
    echo "$end shot $gen/$(printf %02d "$stage")-clear.png"
    echo "$((end + 100)) close"
  } > "$work/script.txt"
  (cd "$work" && "$build/tessarind-headless" --script script.txt --idle-ms 0 --stage "$code" \
    >/dev/null)
done < "$top/packs/generated-sampler.solutions.txt"
rm -rf "$work/packs"
echo "wrote the sampler's stages to $gen"
