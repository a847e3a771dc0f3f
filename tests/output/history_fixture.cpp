// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/output/history_fixture.h"

namespace hk::test {

// Fills the temporary store with the given days, then points the database at its folder and opens
// the history query, in that order so that the query reads the inserted rows.
HistoryStore::HistoryStore(const std::vector<WalkDay>& days) : folder_(store_.folder()) {
    insertWalkDays(store_.storePath(), days);
    database_.setAliasPath(store_.folder());
    history_.reopen(sql::kKzrecordSort);
}

std::vector<WalkDay> HistoryStore::consecutiveDays(int count) {
    std::vector<WalkDay> days = consecutiveWalkDays({2009, 8, 1}, count);
    for (int i = 0; i < count; ++i) {
        WalkDay& day = days[i];
        day.steps = 6000 + (i * 137) % 5000;
        day.kmUnits = static_cast<std::int64_t>(day.steps) * 7; // a stride of 70 cm
        // 6000 steps already make 6,000,000,000 before the division, more than 32 bits hold, hence
        // the cast.
        day.rateUnits = static_cast<std::int64_t>(day.steps) * 10000 * 100 / day.target;
        day.diary = i % 3 == 0 ? QStringLiteral("朝と夕方に散歩, 川沿いを %1 周").arg(i % 7) : QString();
    }
    return days;
}

} // namespace hk::test
