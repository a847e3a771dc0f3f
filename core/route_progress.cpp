// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_progress.h"

#include "controls/db_edit.h"
#include "controls/navigator.h"
#include "core/derived_values.h"
#include "store/catalogue.h"
#include "store/query.h"
#include "store/table.h"
#include "values/conversions.h"
#include "values/text_forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

// The displays are also the working storage: each step reads back texts written by the steps
// before it, so the sums come first, then what is left, the rate, the goal state and the station.
void RouteProgress::ShowRouteProgress(Run run) {
    c_.qryNowSum.reopen(sql::kNowSum, {QueryParam::integerOf("cha_count", c_.dbeChacount.text())});
    const QString stepSum = c_.qryNowSum.fieldText("sum(rcd_footstep)");
    // An empty sum is written as 0, because the conversions below read these texts as numbers.
    if (!stepSum.isEmpty()) {
        c_.journey.edtNowFootstepSum.setText(stepSum);
        c_.journey.edtNowKMSum.setText(c_.qryNowSum.fieldText("sum(rcd_km)"));
    } else {
        c_.journey.edtNowFootstepSum.setText(QStringLiteral("0"));
        c_.journey.edtNowKMSum.setText(QStringLiteral("0"));
    }

    // With a stride of 70 cm the route is 179000 steps; 50000 walked leave 129000. Walking past
    // the goal makes the result negative.
    const long double routeInSteps = routeSteps(toInteger(c_.dbePace.text()));
    const long double stepsToGo =
        routeInSteps - toDecimal(c_.journey.edtNowFootstepSum.text()).toLongDouble();
    c_.journey.edtRestFootstep.setText(wholeNumberText(roundToDecimal(stepsToGo)));

    c_.journey.edtRestKM.setText(
        generalText(toDecimal(c_.journey.edtChallengeKM.text()) - toDecimal(c_.journey.edtNowKMSum.text())));

    const long double walked = toDecimal(c_.journey.edtNowKMSum.text()).toLongDouble();
    const long double length = toDecimal(c_.journey.edtChallengeKM.text()).toLongDouble();
    // 31.325 km of 125.3 km give 3132.5 / 125.3 = 25, shown as 25.00.
    c_.journey.edtProgressRate.setText(rateText(roundToDecimal(divideExtended(walked * 100.0L, length))));

    // A registration that lands exactly on the goal shows the whole route walked.
    if (run == Run::AfterRegistration && toInteger(c_.journey.edtRestFootstep.text()) == 0) {
        // Each record's kilometres are rounded on their own and follow the stride of their day, so
        // their sum can miss the route length even when the steps left are 0. The walked distance
        // is overwritten too, because the station search and the chart read it next.
        c_.journey.edtRestKM.setText(QStringLiteral("0"));
        c_.journey.edtProgressRate.setText(QStringLiteral("100.00"));
        c_.journey.edtNowKMSum.setText(generalText(kRouteLengthKm));
    }

    // Decided on the rounded text, so the button agrees with the number shown: 0.4 steps left is
    // displayed as 0 and counts as reached, as does a negative rest.
    const bool goalReached = !(toDecimal(c_.journey.edtRestFootstep.text()) > Decimal());
    c_.journey.btnNextChallenge.setEnabled(goalReached);
    c_.journey.lblNextTry.setVisible(goalReached);

    // Both calls read edtNowKMSum, so they must follow the correction for an exact finish.
    showNextStation();
    reopenStationChart();
}

void RouteProgress::showNextStation() {
    const Decimal walked = toDecimal(c_.journey.edtNowKMSum.text());
    const Decimal length = toDecimal(c_.journey.edtChallengeKM.text());
    // Only a walk beyond the goal is handled here, and its distance comes out negative: 125.3 -
    // 130 = -4.7. A walk of exactly the route length goes through the search below.
    if (walked > length) {
        c_.station.edtNextStn.setText(c_.edtGoalStn.text());
        c_.station.edtNextStnKM.setText(generalText(length - walked));
        c_.dbnRailroad.last();
        return;
    }
    {
        // Nobody sees the stations passed: the station list and its hidden edits
        // follow once, to the station the walk stops on (or fails at).
        const DataSet::MovesAnnouncedOnce once(c_.tblRailroad);
        // The search starts from the first row whatever the cursor's position, and stops at the
        // first station not nearer than the walked distance. With stations at 0, 3.2 and 7.5, a
        // walk of 3.2 stops at 3.2 with 0 left, and one of 3.3 stops at 7.5. The loop reads the
        // current field directly, because the edits lag behind until the block ends.
        c_.dbnRailroad.first();
        // Station data that ends short of the walked distance stops on its last row.
        while (toDecimal(c_.station.dbeDistance.currentFieldText()) < walked) {
            c_.dbnRailroad.next();
            if (c_.tblRailroad.isEof())
                break;
        }
    }
    // Read after the block has closed, when the hidden edits have caught up with the cursor.
    c_.station.edtNextStn.setText(c_.station.dbeStnName.text());
    c_.station.edtNextStnKM.setText(generalText(toDecimal(c_.station.dbeDistance.text()) - walked));
}

void RouteProgress::reopenStationChart() {
    c_.qryStnNavi.reopen(sql::kStnNavi, {QueryParam::decimalOf("NowKM", c_.journey.edtNowKMSum.text())});
}

} // namespace hk
