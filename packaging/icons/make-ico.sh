#!/usr/bin/env bash
# Renders tombreli.svg into a Windows icon at the sizes Explorer, the task bar
# and the title bar ask for, the largest kept as PNG (needs librsvg2-bin and
# icoutils):  make-ico.sh SVG ICO
set -euo pipefail
svg="$1"
ico="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
images=()
for size in 16 20 24 32 40 48 64; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/$size.png"
    images+=("$work/$size.png")
done
rsvg-convert -w 256 -h 256 "$svg" -o "$work/256.png"
icotool --create --output="$ico.new" "${images[@]}" --raw="$work/256.png"
mv "$ico.new" "$ico"
