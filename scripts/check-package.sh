#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it. Made by cpack from the build in the folder
# given (no second build), checked by lintian, unpacked into a scratch folder, its
# desktop entry and AppStream data validated, its dependencies, licence, manual
# page and stripped binary checked; then the unpacked program is started twice
# under Xvfb with a home of its own and closed with Alt+E on its exit button. Each
# start must leave a sound diary in $XDG_DATA_HOME/hokomichi with one more run in
# its log, and nothing under the unpacked prefix may change. Then its command line
# is tried (tests/install/command_line_checks.sh), and run.sh installs into a home
# twice and uninstalls (tests/install/home_install_checks.sh).
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_FOLDER}" && pwd)"
cd "$(dirname "$0")/.."

fail() {
  echo "check-package: $*" >&2
  exit 1
}

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/package/hokomichi_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
deb="${debs[0]}"

# Errors and warnings fail; an override in the package would say why it is one.
lintian --pedantic --fail-on error,warning "$deb"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"

desktop-file-validate "$usr/share/applications/hokomichi.desktop"
grep -qx "Exec=/usr/bin/hokomichi" "$usr/share/applications/hokomichi.desktop" ||
  fail "the desktop entry does not start /usr/bin/hokomichi"
appstreamcli validate --pedantic --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null
appstream-util validate-strict --nonet "$usr"/share/metainfo/*.metainfo.xml >/dev/null
for file in bin/hokomichi share/hokomichi-program/WalkRecord.rav share/hokomichi-program/template/kztorvan.nx1 \
  share/icons/hicolor/scalable/apps/hokomichi.svg share/icons/hicolor/48x48/apps/hokomichi.png \
  share/man/man1/hokomichi.1.gz share/doc/hokomichi/copyright share/doc/hokomichi/changelog.gz; do
  [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
[ ! -e "$usr/share/hokomichi" ] || fail "the package installs into share/hokomichi, the diary folder under the prefix ~/.local"
grep -qx "License: GPL-3+" "$usr/share/doc/hokomichi/copyright" || fail "the copyright file names no GPL-3+"
if readelf -S "$usr/bin/hokomichi" | grep -qE '\.(symtab|debug_info)'; then
  fail "the program is not stripped"
fi

depends="$(dpkg-deb -f "$deb" Depends)"
recommends="$(dpkg-deb -f "$deb" Recommends)"
for package in "fonts-ipafont-gothic | fonts-noto-cjk" libqt6widgets6 libqt6printsupport6 libqt6network6 libsqlite3-0 libc6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
for package in fcitx5-frontend-qt6 qt6-translations-l10n fonts-noto-color-emoji fonts-symbola; do
  [[ "$recommends" == *"$package"* ]] || fail "Recommends lacks $package: $recommends"
done

# Names, sizes, modes, times and contents of everything under the prefix.
snapshot() {
  (cd "$root" && find . -printf '%p %s %m %T@\n' | sort && find . -type f -exec sha1sum {} + | sort)
}
before="$(snapshot)"

home="$scratch/home"
data="$scratch/data"
runtime="$scratch/runtime"
mkdir -p "$home" "$runtime"
chmod 0700 "$runtime"
diary="$data/hokomichi/kztorvan.nx1"

# One start and a close through the exit button, under an X server of its own.
# The timeouts only keep a hung program from holding CI: each step waits for the
# program's own progress (its window, its exit).
start_and_exit() {
  HOME="$home" XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$runtime" LANG=ja_JP.UTF-8 \
    xvfb-run -a -s '-screen 0 1280x800x24' env -u QT_QPA_PLATFORM bash -c '
      set -euo pipefail
      timeout 120 "$1" & program=$!
      window=$(timeout 60 xdotool search --sync --onlyvisible --limit 1 --name "^ホコミチ 1.0$")
      xdotool windowfocus --sync "$window"
      xdotool key alt+e
      wait "$program"
    ' start "$usr/bin/hokomichi" || fail "the program did not start and close by its exit button"
}

for run in 1 2; do
  start_and_exit
  [ -f "$diary" ] || fail "start $run left no diary at $diary"
  [ "$(sqlite3 "$diary" 'PRAGMA integrity_check')" = ok ] || fail "start $run left a damaged diary"
  runs="$(sqlite3 "$diary" 'select count(*) from "kztorvan:gcount" where END_DATE_TIME is not null')"
  [ "$runs" = "$run" ] || fail "after start $run the run log holds $runs closed runs"
done
[ "$(snapshot)" = "$before" ] || fail "the program wrote under its prefix"
bash tests/install/command_line_checks.sh "$usr/bin/hokomichi" "$scratch"
[ "$(snapshot)" = "$before" ] || fail "the program's command line wrote under its prefix"
bash tests/install/home_install_checks.sh "$build" "$scratch"
echo "check-package: $(basename "$deb") unpacks, validates, starts twice and keeps its diary in \$XDG_DATA_HOME"
