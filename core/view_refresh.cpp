#include "core/view_refresh.h"

#include "controls/navigator.h"
#include "store/catalogue.h"
#include "store/store_components.h"
#include "values/conversions.h"

#include <QLineEdit>

namespace hk {
namespace {

void reopenWithoutParameters(Query& query, const char* text) {
    query.replaceText(QString::fromUtf8(text));
    query.open();
}

} // namespace

void ViewRefresh::RefreshViews() {
    refreshHistory();
    refreshOthers();
}

void ViewRefresh::refreshHistory() {
    reopenWithoutParameters(c_.store.qrykzrecordSort, sql::kKzrecordSort);
    c_.dbnkzrecordSort.last();
}

void ViewRefresh::refreshCurrentChallenge() {
    Query& nowCha = c_.store.qryNowChaSort;
    nowCha.replaceText(QString::fromUtf8(sql::kNowChaSort));
    nowCha.setParam("cha_count", FieldValue::integer(toInteger(c_.profile.dbeChacount.text())));
    nowCha.open();
}

void ViewRefresh::refreshOthers() {
    refreshCurrentChallenge();

    reopenWithoutParameters(c_.store.qryYMsort, sql::kYMsort);
    reopenWithoutParameters(c_.store.qryFootstepBest, sql::kFootstepBest);
    reopenWithoutParameters(c_.store.qryFootstepWorst, sql::kFootstepWorst);
    reopenWithoutParameters(c_.store.qryChallengeRecord, sql::kChallengeRecord);
    c_.dbnChallengeRecord.last();
}

} // namespace hk
