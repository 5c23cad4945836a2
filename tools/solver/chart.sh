#!/bin/sh
# The README's stage table and chart from one run of the benchmark: per stage the best known
# moves (the shorter of the stored solution and the run's own), whether that count is proven the
# fewest, the lower bound the run ended with and the one at its start, and the positions and
# peak memory it took; the chart draws best against bound.
#   tools/solver/bench.sh BUILD_DIR SECONDS [prove] > bench.txt
#   tools/solver/chart.sh bench.txt [CHART_PNG]      # prints the table, writes the chart
# Needs gnuplot (Debian: gnuplot-nox).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:?usage: chart.sh BENCH_TABLE [CHART_PNG]}
chart=${2:-$here/../../docs/solver-stages.png}
solutions=$here/../../Data/solutions.txt
command -v gnuplot >/dev/null || { echo "chart.sh: gnuplot is missing (apt-get install gnuplot-nox)" >&2; exit 1; }
data=$(mktemp)
trap 'rm -f "$data"' EXIT
# Bench lines: stage moves verdict bound@start lower nodes seconds peakMB.
# A count the solutions file marks optimal was proven by a longer run than the bench's.
awk 'NR == FNR { stored[$1] = $2; kind[$1] = $3; next }
     $1 ~ /^[0-9]+$/ {
       best = stored[$1]
       if ($2 > 0 && (best == "" || $2 < best)) best = $2
       proven = ($3 == "optimal" && $2 == best) ? "yes" : "no"
       if ($5 == best) proven = "yes"
       lower = $5
       if (kind[$1] == "optimal" && stored[$1] == best) { proven = "yes"; lower = best }
       print $1, best, lower, proven, $4, $6, $8
     }' "$solutions" "$bench" > "$data"
echo "| Stage | Best known | Proven fewest | Lower bound | Bound at the start | Positions | Peak MB |"
echo "|---|---|---|---|---|---|---|"
awk '{ printf "| %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $4, $3, $5, $6, $7 }' "$data"
gnuplot <<GNUPLOT
set terminal png size 760,320 font ",10"
set output "$chart"
set title "Moves per stage: best known against the proven lower bound"
set xlabel "stage"
set ylabel "moves"
set key top left
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set yrange [0:*]
set grid ytics
plot "$data" using 2:xtic(1) title "best known" lc rgb "#4a7ab5", \
     "" using 3 title "lower bound" lc rgb "#e0a030"
GNUPLOT
echo "chart: $chart" >&2
