#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and photographs each of its eleven pages under Xvfb into
# docs/screenshots/, over a demo diary in a temporary folder, in the session every
# Japanese user has (LANG=ja_JP.UTF-8: fontconfig then names the faces in Japanese).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOKOMICHI_TESTS=ON >/dev/null
cmake --build build --target page_screenshots
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 \
  xvfb-run -a -s '-screen 0 1280x800x24' ./build/tools/page_screenshots docs/screenshots
ls docs/screenshots
