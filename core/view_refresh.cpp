// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view_refresh.h"

#include "controls/navigator.h"
#include "store/catalogue.h"
#include "store/query.h"

#include <QLineEdit>

namespace hk {

// Keeps the same order as start-up, which calls the two halves separately.
void ViewRefresh::RefreshViews() {
    refreshHistory();
    refreshOthers();
}

void ViewRefresh::refreshHistory() {
    c_.qrykzrecordSort.reopen(sql::kKzrecordSort);
    // The move follows the re-opening so that it acts on the fresh rows.
    c_.dbnkzrecordSort.last();
}

void ViewRefresh::refreshCurrentChallenge() {
    // The number is read from dbeChacount at each call, so a raised challenge number must be in
    // that edit before this runs.
    c_.qryNowChaSort.reopen(sql::kNowChaSort, {QueryParam::integerOf("cha_count", c_.dbeChacount.text())});
}

void ViewRefresh::refreshOthers() {
    refreshCurrentChallenge();

    c_.qryYMsort.reopen(sql::kYMsort);
    c_.qryFootstepBest.reopen(sql::kFootstepBest);
    c_.qryFootstepWorst.reopen(sql::kFootstepWorst);
    c_.qryChallengeRecord.reopen(sql::kChallengeRecord);
    // Must come after qryChallengeRecord is re-opened, or the newest challenge would not be the
    // current row.
    c_.dbnChallengeRecord.last();
}

} // namespace hk
