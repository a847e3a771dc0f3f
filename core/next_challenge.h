#pragma once

#include "core/shared_controls.h"

namespace hk {

class RouteProgress;
class ViewRefresh;

struct NextChallengeControls {
    Table& tblBasic;
    ProfileValues profile;
    JourneyDisplays journey;
    WalkEntry entry;
    StationCursor stations;
};

// "次の挑戦を開始する": the next journey along the route begins.
class NextChallenge {
public:
    NextChallenge(NextChallengeControls controls, ViewRefresh& viewRefresh, RouteProgress& routeProgress)
        : c_(controls), viewRefresh_(viewRefresh), routeProgress_(routeProgress) {}

    void btnNextChallengeClick();

private:
    NextChallengeControls c_;
    ViewRefresh& viewRefresh_;     // re-opens the current challenge's days
    RouteProgress& routeProgress_; // re-opens the station chart
};

} // namespace hk
