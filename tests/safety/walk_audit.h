// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace hk::test {

// What the registration child reported of each day (indices of registration_plan.h),
// and the registration it may have been in the middle of when it was killed.
class RegistrationLedger {
public:
    struct Day {
        int reportedPasses = 0; // registrations that returned and were reported
        bool inFlight = false;  // the day's next registration had begun and not returned
    };

    // A child that began at firstDay and printed these lines before it died: a
    // registration is in flight from its "begin register" line to its "stored" line.
    // Fails (std::runtime_error) on a line out of the child's order.
    void addTrial(int firstDay, const QStringList& lines);
    // The day the next child begins with: none that the last one may have touched.
    int nextFirstDay() const { return nextFirstDay_; }
    int reportedRegistrations() const { return reported_; }
    const std::map<int, Day>& days() const { return days_; }
    // For negative controls: as if the child had reported this day's first registration.
    void claimReported(int dayIndex) { days_[dayIndex].reportedPasses = 1; }

private:
    std::map<int, Day> days_;
    int nextFirstDay_ = 0;
    int reported_ = 0;
};

// Everything wrong with the walk records of the store against the ledger: the
// store's check and integrity, a reported day missing or not as reported, a
// record with an empty field or a value that does not follow from the others,
// a second record for a day, a record for a day never registered. Empty when
// nothing was lost. A journal beside the store is judged, not rolled back.
QStringList auditWalkRecords(const QString& storePath, const RegistrationLedger& ledger);

} // namespace hk::test
