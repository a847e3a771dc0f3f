// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace hk::bench {

// The supplied store after years of daily use: one walk record a day up to
// lastDay, steps around the profile's target of 8000 at its stride of 70 cm,
// weight and body fat every day, and a new challenge begun the day after each
// walk of the whole route, as a user who presses "next challenge" would have it.
// The profile is on the last, unfinished challenge, born 30 years before the
// first day.
struct DailyStore {
    QString storePath;
    int records = 0;
    int challenges = 0;
    int currentChallengeDays = 0;
    QDate firstDay;
    QDate lastDay;
};

// Copies the supplied store into folder as kztorvan.nx1 and adds the records in
// one transaction. Fails (hk::Failure) when the store cannot be copied or written.
DailyStore makeDailyStore(const QString& folder, int days, const QDate& lastDay);

// Copies the file of an existing daily store into another folder.
DailyStore copyDailyStore(const DailyStore& store, const QString& folder);

// VmRSS and VmHWM of this process in kB (0 where /proc tells nothing), and the
// part of it that malloc has handed out and not had back.
struct ResidentMemory {
    long currentKb = 0;
    long peakKb = 0;
    long heapInUseKb = 0;
};
ResidentMemory residentMemory();

} // namespace hk::bench
