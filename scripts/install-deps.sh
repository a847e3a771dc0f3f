#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, from Debian's packages only.
#   scripts/install-deps.sh           building and running the program (run.sh)
#   scripts/install-deps.sh --tests   that, and the tests, benchmarks, fuzzing, the
#                                     linters, the session checks' locale and the
#                                     check of the Debian package (test.sh)
#   scripts/install-deps.sh --icons   that, and the renderer of the icon's PNG
#                                     sizes (scripts/make-icons.sh)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6printsupport6
  libsqlite3-dev sqlite3
  fonts-ipafont-gothic fonts-noto-color-emoji fonts-symbola
  qt6-translations-l10n
)
tests=false
if [ "${1:-}" = "--tests" ]; then
  tests=true
  packages+=(
    libqt6test6 libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-tidy clang-format
    locales
    xvfb xauth xdotool x11-utils imagemagick poppler-utils python3
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    qt6ct openbox x11-utils
    dpkg-dev file desktop-file-utils appstream appstream-util lintian
  )
elif [ "${1:-}" = "--icons" ]; then
  packages+=(librsvg2-bin)
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--tests | --icons]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The session every Japanese user has: the end-to-end checks run the program under it.
if $tests && ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
