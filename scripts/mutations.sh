#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes each deliberate fault of the list below alone, rebuilds, runs the tests that
# should notice it, and reports the faults that no test noticed; the sources are
# restored after each one. For use by hand, not in CI:
#   scripts/mutations.sh [build folder] [fault name...]
# A fault whose pattern no longer matches its file is reported as out of date: keep
# the list in step with the code.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
only=("$@")

# name | file | sed expression that makes the fault | test target | gtest filter
faults=(
    "registration_keeps_failed_insert|core/walk_registration.cpp|/c_\.tblWalkRecord\.cancel();/d|behaviour_tests|JourneyTest.*"
    "chart_without_line|views/db_chart_drawing.cpp|/painter\.drawPolyline(line);/d|views_tests|ChartTest.*"
    "chart_labels_turned_the_other_way|views/db_chart_drawing.cpp|s/painter\.rotate(-90);/painter.rotate(90);/|views_tests|ChartTest.*"
    "bound_edit_ignores_typing|controls/db_edit.cpp|s/ *\&\& *!isModified()//|views_tests|BoundEdit.*"
    "decimal_stored_inexactly|values/decimal.cpp|s/static_cast<long double>(value\.units());/std::nearbyintl(static_cast<long double>(value.toDouble()) * 10000.0L);/|store_tests|*Decimal*"
    "calendar_unbounded|app/pages/input_page.cpp|/MonthCalendar1->setDateRange(/d|safety_tests|*CalendarRange*"
    "cell_text_cut_where_joiners_fit|controls/grid_cells.cpp|s/return shown != head ? shown : metrics.elidedText(text, Qt::ElideRight, width);/return shown;/|views_tests|*CellText*"
    "entry_decimal_not_checked|values/conversions.cpp|/if (!readsBackExactly(value))/,+1d|values_tests|*Stored*"
)

saved=$(mktemp -d)
current=""
restore() {
    if [ -n "$current" ]; then
        cp "$saved/original" "$current"
        current=""
    fi
}
trap 'restore; rm -rf "$saved"' EXIT

unnoticed=()
stale=()
for entry in "${faults[@]}"; do
    IFS='|' read -r name file expression target filter <<<"$entry"
    if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then
        continue
    fi
    cp "$file" "$saved/original"
    current=$file
    sed -i -e "$expression" "$file"
    if cmp -s "$file" "$saved/original"; then
        echo "$name: out of date, '$expression' changes nothing in $file"
        stale+=("$name")
        restore
        continue
    fi
    echo "$name: building $target"
    if ! cmake --build "$build" -j 4 --target "$target" >"$saved/build.log" 2>&1; then
        echo "$name: noticed (does not build)"
    elif QT_QPA_PLATFORM=offscreen "$build/tests/${target%_tests}/$target" --gtest_filter="$filter" \
        >"$saved/test.log" 2>&1; then
        echo "$name: UNNOTICED"
        unnoticed+=("$name")
    else
        echo "$name: noticed ($(grep -m1 -o '^\[  FAILED  \] [A-Za-z][^ ]*' "$saved/test.log" | cut -c14-))"
    fi
    restore
done

# Leave the build as the sources are.
cmake --build "$build" -j 4 >/dev/null

if [ ${#unnoticed[@]} -gt 0 ] || [ ${#stale[@]} -gt 0 ]; then
    echo "unnoticed: ${unnoticed[*]:-none}; out of date: ${stale[*]:-none}"
    exit 1
fi
echo "every fault was noticed"
