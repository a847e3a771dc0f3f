#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon, data/icons/hokomichi.svg, into the PNG sizes of the
# hicolor theme (data/icons/hokomichi-N.png, committed beside it). Run it after
# changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --icons
cd data/icons
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" hokomichi.svg --output "hokomichi-$size.png"
done
