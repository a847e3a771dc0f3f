#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and build file names its licence on its first line (after
# a shebang or an XML doctype). Without options: lists the files that lack it and
# fails. With --add: writes the line into those files.
set -euo pipefail
cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: GPL-3.0-or-later"
add=false
[ "${1:-}" = "--add" ] && add=true

comment_for() {
  case "$1" in
  *.cpp | *.h) echo "// $tag" ;;
  *.sql) echo "-- $tag" ;;
  *.qrc) echo "<!-- $tag -->" ;;
  *) echo "# $tag" ;;
  esac
}

missing=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  head -n 3 "$file" | grep -qF "$tag" && continue
  if ! $add; then
    echo "no licence line: $file"
    missing=1
    continue
  fi
  line=$(comment_for "$file")
  first=$(head -n 1 "$file")
  if [[ "$first" == '#!'* || "$first" == '<!DOCTYPE'* ]]; then
    { echo "$first"; echo "$line"; tail -n +2 "$file"; } >"$file.licence"
  else
    { echo "$line"; cat "$file"; } >"$file.licence"
  fi
  chmod --reference="$file" "$file.licence"
  mv "$file.licence" "$file"
done < <(git ls-files -- '*.cpp' '*.h' '*.sh' '*.sql' '*.qrc' '*.cmake' '*.cmake.in' '*.py' \
  'CMakeLists.txt' '*/CMakeLists.txt' '.ci/run' 'run.sh' 'test.sh' '.clang-format' '.clang-tidy' \
  '*/.clang-tidy' '.editorconfig')
exit $missing
