// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace hk {

class Navigator;
class Query;

// The view queries, with the navigators that put the newest history day and the
// newest challenge current, and the current challenge's number.
struct ViewRefreshControls {
    Query& qrykzrecordSort;
    Navigator& dbnkzrecordSort;
    Query& qryNowChaSort;
    Query& qryYMsort;
    Query& qryFootstepBest;
    Query& qryFootstepWorst;
    Query& qryChallengeRecord;
    Navigator& dbnChallengeRecord;
    QLineEdit& dbeChacount;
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
