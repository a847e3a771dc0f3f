#include "core/route_progress.h"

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

void RouteProgress::ShowRouteProgress(Run run) {
    // 1. challenge sums
    c_.qryNowSum.replaceText(QString::fromUtf8(sql::kNowSum));
    c_.qryNowSum.setParam("cha_count", FieldValue::integer(toInteger(c_.dbeChacount.text())));
    c_.qryNowSum.open();
    const QString stepSum = c_.qryNowSum.fieldText("sum(rcd_footstep)");
    if (!stepSum.isEmpty()) {
        c_.edtNowFootstepSum.setText(stepSum);
        c_.edtNowKMSum.setText(c_.qryNowSum.fieldText("sum(rcd_km)"));
    } else {
        c_.edtNowFootstepSum.setText(QStringLiteral("0"));
        c_.edtNowKMSum.setText(QStringLiteral("0"));
    }

    // 2. steps to go
    const long double routeInSteps = routeSteps(toInteger(c_.dbePace.text()));
    const long double stepsToGo = routeInSteps - toDecimal(c_.edtNowFootstepSum.text()).toLongDouble();
    c_.edtRestFootstep.setText(wholeNumberText(roundToDecimal(stepsToGo)));

    // 3. kilometres to go, exact
    c_.edtRestKM.setText(generalText(toDecimal(c_.edtChallengeKM.text()) - toDecimal(c_.edtNowKMSum.text())));

    // 4. share of the route
    const long double walked = toDecimal(c_.edtNowKMSum.text()).toLongDouble();
    const long double length = toDecimal(c_.edtChallengeKM.text()).toLongDouble();
    c_.edtProgressRate.setText(rateText(roundToDecimal(divideExtended(walked * 100.0L, length))));

    // 5. a registration that lands exactly on the goal shows the whole route walked
    if (run == Run::AfterRegistration && toInteger(c_.edtRestFootstep.text()) == 0) {
        c_.edtRestKM.setText(QStringLiteral("0"));
        c_.edtProgressRate.setText(QStringLiteral("100.00"));
        c_.edtNowKMSum.setText(generalText(kRouteLengthKm));
    }

    // 6. goal state follows the steps
    const bool goalReached = !(toDecimal(c_.edtRestFootstep.text()) > Decimal());
    c_.btnNextChallenge.setEnabled(goalReached);
    c_.lblNextTry.setVisible(goalReached);

    showNextStation();
    reopenStationChart();
}

void RouteProgress::showNextStation() {
    const Decimal walked = toDecimal(c_.edtNowKMSum.text());
    const Decimal length = toDecimal(c_.edtChallengeKM.text());
    if (walked > length) {
        c_.edtNextStn.setText(c_.edtGoalStn.text());
        c_.edtNextStnKM.setText(generalText(length - walked));
        c_.dbnRailroad.last();
        return;
    }
    c_.dbnRailroad.first();
    // Station data that ends short of the walked distance stops on its last row.
    while (toDecimal(c_.dbeDistance.text()) < walked) {
        c_.dbnRailroad.next();
        if (c_.tblRailroad.isEof())
            break;
    }
    c_.edtNextStn.setText(c_.dbeStnName.text());
    c_.edtNextStnKM.setText(generalText(toDecimal(c_.dbeDistance.text()) - walked));
}

void RouteProgress::reopenStationChart() {
    c_.qryStnNavi.replaceText(QString::fromUtf8(sql::kStnNavi));
    c_.qryStnNavi.setParam("NowKM", FieldValue::decimal(toDecimal(c_.edtNowKMSum.text())));
    c_.qryStnNavi.open();
}

} // namespace hk
