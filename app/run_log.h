// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "values/date_time.h"

#include <cstdint>

class QLineEdit;

namespace hk {

class Clock;
class Navigator;
class Table;

// One record per run of the program: its start, and its end and the time spent
// when it ends through an exit button.
class RunLog {
public:
    RunLog(Table& tblProgSCount, Navigator& dbnProgSCount, QLineEdit& edtStartRC, const Clock& clock)
        : table_(tblProgSCount), navigator_(dbnProgSCount), edtStartRC_(edtStartRC), clock_(clock) {}

    // Appends this run's record and shows the run number.
    void recordRunStart();
    void showRunNumber();
    // Writes the end and the duration into this run's record, whichever row is current.
    void recordRunEnd();

private:
    Table& table_;
    Navigator& navigator_;
    QLineEdit& edtStartRC_;
    const Clock& clock_;
    DateTime runStart_ = 0;
    std::int64_t runRecord_ = -1;
};

} // namespace hk
