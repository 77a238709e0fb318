#!/usr/bin/env bash
# How much neighbouring frames of a headless animation differ, and how much the loop point
# jumps, with every frame started from the same random state (one run) and without it (each
# frame compared with the next frame of a run with another seed, as if every frame had drawn
# its own random points). Prints the mean absolute difference in grey levels of 255.
#
#   bench/steady-frames.sh [TORVA_RENDER] [SKELETON] [ANIMATION OPTIONS...]
# e.g. bench/steady-frames.sh build/bin/torva-render tests/render/data/dragon.ifs --zoom 50 -n 20000
set -euo pipefail
render=${1:-build/bin/torva-render}
skeleton=${2:-tests/render/data/dragon.ifs}
shift $(( $# < 2 ? $# : 2 ))
options=("$@")
[[ ${#options[@]} -gt 0 ]] || options=(--zoom 50 -n 20000)
command -v compare >/dev/null || { echo "needs ImageMagick (compare, convert)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$render" -q --seed 1 "${options[@]}" "$skeleton" "$work/a.mng"
"$render" -q --seed 2 "${options[@]}" "$skeleton" "$work/b.mng"
convert "$work/a.mng" -coalesce "$work/a-%04d.pgm"
convert "$work/b.mng" -coalesce "$work/b-%04d.pgm"
frames=$(ls "$work"/a-*.pgm | wc -l)

# Mean absolute difference of two grey images in levels of 255.
mad() { compare -metric MAE "$1" "$2" null: 2>&1 | awk '{ printf "%.2f", $1 / 65535 * 255 }'; }
frame() { printf '%s/%s-%04d.pgm' "$work" "$1" "$2"; }

summary() { sort -n | awk '{ v[NR] = $1; s += $1 } END { printf "mean %.2f, min %.2f, max %.2f", s / NR, v[1], v[NR] }'; }
steady=$(for ((f = 0; f + 1 < frames; ++f)); do mad "$(frame a $f)" "$(frame a $((f + 1)))"; echo; done | summary)
fresh=$(for ((f = 0; f + 1 < frames; ++f)); do mad "$(frame a $f)" "$(frame b $((f + 1)))"; echo; done | summary)
last=$((frames - 1))
echo "torva-render ${options[*]} $(basename "$skeleton"): $frames frames"
echo "neighbouring frames, same random state:  $steady"
echo "neighbouring frames, fresh random state: $fresh"
echo "loop point (last to first), same random state:  $(mad "$(frame a $last)" "$(frame a 0)")"
echo "loop point (last to first), fresh random state: $(mad "$(frame a $last)" "$(frame b 0)")"
