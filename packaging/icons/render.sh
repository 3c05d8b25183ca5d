#!/usr/bin/env bash
# Renders the app icon's PNG sizes from towerdefense.svg with ImageMagick. A one-off: the PNGs
# are committed, so building and packaging never need it. Each size is rasterised directly at
# its own size (not scaled down from a large one), which keeps the small ones crisp.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 16 32 48 64 128 256; do
  density=$(awk "BEGIN { print 96 * $size / 256 }")  # the SVG is 256 px at 96 dpi
  convert -background none -density "$density" towerdefense.svg -resize "${size}x${size}!" \
    -strip "PNG32:towerdefense-$size.png"
done
