// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/shared_controls.h"

namespace hk {

class Navigator;
class Table;

struct NextChallengeControls {
    Table& tblBasic;
    QLineEdit& dbeChacount;
    QLineEdit& dbeChafootstep;
    JourneyDisplays journey;
    WalkEntry entry;
    QPushButton& btnWalkRecord;
    Navigator& dbnRailroad;
    NextStation station;
};

// "次の挑戦を開始する": the next journey along the route begins.
class NextChallenge {
public:
    explicit NextChallenge(NextChallengeControls controls) : c_(controls) {}

    // Raises the challenge number and puts the journey back at the first station;
    // the caller then re-opens the current challenge's days and the station chart.
    void startNextChallenge();

private:
    NextChallengeControls c_;
};

} // namespace hk
