#pragma once

#include <QDate>
#include <QString>

namespace hk::bench {

// A copy of the supplied store with years of daily walk records, as a user who
// walks every day and starts the next challenge whenever the route is walked
// would have it: one record per day up to lastDay, steps around the profile's
// target, weight and body fat on every day, the profile on the last challenge.
struct GeneratedStore {
    QString folder;
    QString storePath;
    int records = 0;
    int challenges = 0;   // the profile's cha_count: the last, unfinished one
    int currentChallengeDays = 0;
    QDate firstDay;
    QDate lastDay;
};

// Fails (Failure) when the supplied store cannot be copied or written.
GeneratedStore makeStore(const QString& folder, int days, const QDate& lastDay);

// Copies the store file of `from` into `folder` (another run over the same data).
GeneratedStore copyStore(const GeneratedStore& from, const QString& folder);

QString suppliedStorePath();

// VmRSS and VmHWM of this process in kB, 0 where /proc has none.
struct ResidentMemory {
    long currentKb = 0;
    long peakKb = 0;
};
ResidentMemory residentMemory();

} // namespace hk::bench
