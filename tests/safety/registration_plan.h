// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace hk::test {

// What the registration child types for each day: a first registration that
// inserts the day, then a second one that updates it. Every value differs
// between the two, so a record shows which of the three update statements
// reached the file.
struct PlannedEntry {
    QDate day;
    int steps = 0;
    QString weight;
    QString bodyFat;
    QString diary;
};

inline constexpr int kPassesPerDay = 2;

inline PlannedEntry plannedEntry(int dayIndex, int pass) {
    PlannedEntry entry;
    entry.day = QDate(2001, 1, 1).addDays(dayIndex);
    entry.steps = 3000 + (dayIndex * 7919) % 12000 + pass * 111;
    entry.weight = QStringLiteral("%1.%2").arg(50 + dayIndex % 40 + pass).arg(25 + pass * 50);
    entry.bodyFat = QStringLiteral("%1.%2").arg(18 + dayIndex % 15).arg(pass == 0 ? 5 : 7);
    entry.diary = QStringLiteral("散歩 %1, \"%2\"").arg(dayIndex).arg(pass == 0 ? "朝" : "夕方");
    return entry;
}

inline int dayKeyOf(const QDate& day) {
    return day.year() * 10000 + day.month() * 100 + day.day();
}

} // namespace hk::test
