#pragma once

class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

class Navigator;
class Query;
class Table;

struct RouteProgressControls {
    QLineEdit& edtChallengeKM;
    QLineEdit& edtGoalStn;
    QLineEdit& edtNowFootstepSum;
    QLineEdit& edtNowKMSum;
    QLineEdit& edtRestFootstep;
    QLineEdit& edtRestKM;
    QLineEdit& edtProgressRate;
    QLineEdit& edtNextStn;
    QLineEdit& edtNextStnKM;
    QPushButton& btnNextChallenge;
    QLabel& lblNextTry;
    // profile
    QLineEdit& dbeChacount;
    QLineEdit& dbePace;
    // the station cursor
    Table& tblRailroad;
    Navigator& dbnRailroad;
    QLineEdit& dbeStnName;
    QLineEdit& dbeDistance;
    Query& qryNowSum;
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
