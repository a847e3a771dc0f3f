#include "core/next_challenge.h"

#include "controls/navigator.h"
#include "core/route_progress.h"
#include "core/view_refresh.h"
#include "store/table.h"
#include "values/conversions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

void NextChallenge::btnNextChallengeClick() {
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
        profile.cancel();
        throw;
    }

    c_.btnNextChallenge.setEnabled(false);
    c_.lblNextTry.setVisible(false);

    c_.edtNowFootstepSum.setText(QStringLiteral("0"));
    c_.edtNowKMSum.setText(QStringLiteral("0"));
    c_.edtRestFootstep.setText(c_.dbeChafootstep.text());
    c_.edtRestKM.setText(c_.edtChallengeKM.text());
    c_.edtProgressRate.setText(QStringLiteral("0"));

    for (QWidget* entry : {static_cast<QWidget*>(&c_.edtRFootstep), static_cast<QWidget*>(&c_.edtRWeight),
                           static_cast<QWidget*>(&c_.edtRBFP), static_cast<QWidget*>(&c_.edtRDiary),
                           static_cast<QWidget*>(&c_.btnWalkRecord)})
        entry->setEnabled(false);

    c_.dbnRailroad.first();
    c_.edtNextStn.setText(c_.dbeStnName.text());
    c_.edtNextStnKM.setText(c_.dbeDistance.text());

    c_.viewRefresh.refreshCurrentChallenge();

    c_.routeProgress.reopenStationChart();
}

} // namespace hk
