// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_log.h"

#include "controls/navigator.h"
#include "store/table.h"
#include "values/clock.h"
#include "values/conversions.h"
#include "values/text_forms.h"

#include <QLineEdit>

namespace hk {

// Keeps one table record per run: recordRunStart appends it with the start time and remembers its
// bookmark, and recordRunEnd goes back to that bookmark to add the end and the duration. The start
// has to be recorded first, since the end relies on runStart_ and runRecord_.
void RunLog::recordRunStart() {
    table_.append();
    runStart_ = clock_.now();
    table_.setField("START_DATE_TIME", FieldValue::dateTime(runStart_));
    navigator_.last(); // posts the record
    runRecord_ = table_.bookmark();
}

void RunLog::showRunNumber() {
    edtStartRC_.setText(integerText(table_.recordCount()));
}

void RunLog::recordRunEnd() {
    table_.gotoBookmark(runRecord_);
    table_.edit();
    try {
        const DateTime runEnd = clock_.now();
        table_.setField("END_DATE_TIME", FieldValue::dateTime(runEnd));
        // A run from 09:00:00 to 09:12:30 gives 750000 ms, stored as the time 00:12:30.
        const std::int64_t spentMs = toMilliseconds(runEnd) - toMilliseconds(runStart_);
        table_.setField("INPUT_TIME", FieldValue::time(fromMilliseconds(spentMs)));
        navigator_.last();
    } catch (...) {
        // The next exit writes it again; nothing half-done is left pending.
        table_.cancel();
        throw;
    }
}

} // namespace hk
