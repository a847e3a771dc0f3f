// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/shared_controls.h"

namespace hk {

class Navigator;
class Query;
class Table;

struct RouteProgressControls {
    Query& qryNowSum;
    QLineEdit& dbeChacount;
    QLineEdit& dbePace;
    JourneyDisplays journey;
    QLineEdit& edtGoalStn;
    Table& tblRailroad;
    Navigator& dbnRailroad;
    NextStation station;
    Query& qryStnNavi;
};

// The journey of the current challenge: what was walked, what is left, the goal
// state and the next station.
class RouteProgress {
public:
    enum class Run { AtStartUp, AfterRegistration };

    explicit RouteProgress(RouteProgressControls controls) : c_(controls) {}

    void ShowRouteProgress(Run run);

    // Re-opens the station chart's query with the walked kilometres of edtNowKMSum.
    void reopenStationChart();

private:
    void showNextStation();

    RouteProgressControls c_;
};

} // namespace hk
