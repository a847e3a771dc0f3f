// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/next_challenge.h"

#include "controls/db_edit.h"
#include "controls/navigator.h"
#include "store/table.h"
#include "values/conversions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

// The new number is posted before any display changes, so a failed post leaves the old journey on
// screen. The number is widened to 64 bits before one is added, so the addition cannot overflow.
void NextChallenge::startNextChallenge() {
    // Converted before the record is touched, so a bad text changes nothing.
    const std::int64_t nextChallenge = std::int64_t{toInteger(c_.dbeChacount.text())} + 1;
    Table& profile = c_.tblBasic;
    // A profile registration that failed part-way must not be posted with this.
    if (profile.state() != Table::State::Browse)
        profile.cancel();
    profile.edit();
    try {
        profile.setField("cha_count", FieldValue::integer(nextChallenge));
        profile.post();
    } catch (...) {
        // Drops the pending edit so that no later post can store it; rethrowing skips the display
        // changes below.
        profile.cancel();
        throw;
    }

    c_.journey.btnNextChallenge.setEnabled(false);
    c_.journey.lblNextTry.setVisible(false);

    c_.journey.edtNowFootstepSum.setText(QStringLiteral("0"));
    c_.journey.edtNowKMSum.setText(QStringLiteral("0"));
    // Nothing is walked yet, so what is left equals the whole journey in steps and in kilometres.
    c_.journey.edtRestFootstep.setText(c_.dbeChafootstep.text());
    c_.journey.edtRestKM.setText(c_.journey.edtChallengeKM.text());
    c_.journey.edtProgressRate.setText(QStringLiteral("0"));

    // The entry is closed until a day is chosen again: UpdateEntryLock then compares that day's
    // challenge with the new number.
    for (QWidget* entry :
         {static_cast<QWidget*>(&c_.entry.edtRFootstep), static_cast<QWidget*>(&c_.entry.edtRWeight),
          static_cast<QWidget*>(&c_.entry.edtRBFP), static_cast<QWidget*>(&c_.entry.edtRDiary),
          static_cast<QWidget*>(&c_.btnWalkRecord)})
        entry->setEnabled(false);

    // The move must precede the two copies, since the station edits show the row under the cursor.
    c_.dbnRailroad.first();
    c_.station.edtNextStn.setText(c_.station.dbeStnName.text());
    c_.station.edtNextStnKM.setText(c_.station.dbeDistance.text());
}

} // namespace hk
