// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store_components.h"

#include "store/catalogue.h"

namespace hk {

// The owner becomes every component's parent, so that the window finds them by name;
// the components are members of the owner and leave it before it is destroyed.
StoreComponents::StoreComponents(QObject* owner)
    : nxDatabase1(QStringLiteral("nxDatabase1"), owner),
      tblRailroad(QStringLiteral("tblRailroad"), nxDatabase1, QStringLiteral("kztorvan"), owner),
      tblWalkRecord(QStringLiteral("tblWalkRecord"), nxDatabase1, QStringLiteral("kztorvan:kzrecord"), owner),
      tblBasic(QStringLiteral("tblBasic"), nxDatabase1, QStringLiteral("kztorvan:gbasic"), owner),
      tblProgSCount(QStringLiteral("tblProgSCount"), nxDatabase1, QStringLiteral("kztorvan:gcount"), owner),
      qryInputDate(sql::kInputDate, nxDatabase1, owner),
      qryWalkRecordUpdate(sql::kWalkRecordUpdate, nxDatabase1, owner),
      qryWeightUpdate(sql::kWeightUpdate, nxDatabase1, owner),
      qryBFPUpdate(sql::kBFPUpdate, nxDatabase1, owner),
      qrykzrecordSort(sql::kKzrecordSort, nxDatabase1, owner),
      qryNowChaSort(sql::kNowChaSort, nxDatabase1, owner), qryYMsort(sql::kYMsort, nxDatabase1, owner),
      qryFootstepBest(sql::kFootstepBest, nxDatabase1, owner),
      qryFootstepWorst(sql::kFootstepWorst, nxDatabase1, owner),
      qryChallengeRecord(sql::kChallengeRecord, nxDatabase1, owner),
      qryNowSum(sql::kNowSum, nxDatabase1, owner), qryStnNavi(sql::kStnNavi, nxDatabase1, owner) {}

} // namespace hk
