#include "core/view_refresh.h"

#include "controls/navigator.h"
#include "store/catalogue.h"
#include "store/store_components.h"

#include <QLineEdit>

namespace hk {

void ViewRefresh::RefreshViews() {
    refreshHistory();
    refreshOthers();
}

void ViewRefresh::refreshHistory() {
    c_.store.qrykzrecordSort.reopen(sql::kKzrecordSort);
    c_.dbnkzrecordSort.last();
}

void ViewRefresh::refreshCurrentChallenge() {
    c_.store.qryNowChaSort.reopen(sql::kNowChaSort,
                                  {QueryParam::integerOf("cha_count", c_.profile.dbeChacount.text())});
}

void ViewRefresh::refreshOthers() {
    refreshCurrentChallenge();

    c_.store.qryYMsort.reopen(sql::kYMsort);
    c_.store.qryFootstepBest.reopen(sql::kFootstepBest);
    c_.store.qryFootstepWorst.reopen(sql::kFootstepWorst);
    c_.store.qryChallengeRecord.reopen(sql::kChallengeRecord);
    c_.dbnChallengeRecord.last();
}

} // namespace hk
