#pragma once

#include "core/shared_controls.h"

namespace hk {

class Navigator;
struct StoreComponents;

struct ViewRefreshControls {
    StoreComponents& store;
    Navigator& dbnkzrecordSort;
    Navigator& dbnChallengeRecord;
    ProfileValues profile;
};

// Re-opens the view queries in their fixed order; start-up writes the station
// texts between the history and the rest, so the two halves are separate.
class ViewRefresh {
public:
    explicit ViewRefresh(ViewRefreshControls controls) : c_(controls) {}

    void RefreshViews();
    // qrykzrecordSort, then its newest day current
    void refreshHistory();
    // qryNowChaSort, qryYMsort, qryFootstepBest, qryFootstepWorst, qryChallengeRecord
    void refreshOthers();
    // qryNowChaSort alone, for the challenge in dbeChacount
    void refreshCurrentChallenge();

private:
    ViewRefreshControls c_;
};

} // namespace hk
