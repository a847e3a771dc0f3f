#pragma once

class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

class Navigator;
class RouteProgress;
class ViewRefresh;
class Table;

struct NextChallengeControls {
    Table& tblBasic;
    QLineEdit& dbeChacount;
    QLineEdit& dbeChafootstep;
    QPushButton& btnNextChallenge;
    QLabel& lblNextTry;
    // progress displays
    QLineEdit& edtNowFootstepSum;
    QLineEdit& edtNowKMSum;
    QLineEdit& edtRestFootstep;
    QLineEdit& edtRestKM;
    QLineEdit& edtChallengeKM;
    QLineEdit& edtProgressRate;
    QLineEdit& edtNextStn;
    QLineEdit& edtNextStnKM;
    // walk entry
    QLineEdit& edtRFootstep;
    QLineEdit& edtRWeight;
    QLineEdit& edtRBFP;
    QLineEdit& edtRDiary;
    QPushButton& btnWalkRecord;
    // the station cursor
    Navigator& dbnRailroad;
    QLineEdit& dbeStnName;
    QLineEdit& dbeDistance;
    ViewRefresh& viewRefresh;     // re-opens the current challenge's days
    RouteProgress& routeProgress; // re-opens the station chart
};

// "次の挑戦を開始する": the next journey along the route begins.
class NextChallenge {
public:
    explicit NextChallenge(NextChallengeControls controls) : c_(controls) {}

    void btnNextChallengeClick();

private:
    NextChallengeControls c_;
};

} // namespace hk
