// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/data_sources.h"

namespace hk {

// The owner is the parent of every source and navigator, so they can be found by
// name; it must outlive this object (the window holds both as members).
DataSources::DataSources(StoreComponents& store, QObject* owner)
    : dsoRailroad(QStringLiteral("dsoRailroad"), store.tblRailroad, owner),
      dsoWalkRecord(QStringLiteral("dsoWalkRecord"), store.tblWalkRecord, owner),
      dsoBasic(QStringLiteral("dsoBasic"), store.tblBasic, owner),
      dsoProgSCount(QStringLiteral("dsoProgSCount"), store.tblProgSCount, owner),
      dsoInputDate(QStringLiteral("dsoInputDate"), store.qryInputDate, owner),
      dsokzrecordSort(QStringLiteral("dsokzrecordSort"), store.qrykzrecordSort, owner),
      dsoNowChaSort(QStringLiteral("dsoNowChaSort"), store.qryNowChaSort, owner),
      dsoYMsort(QStringLiteral("dsoYMsort"), store.qryYMsort, owner),
      dsoFootstepBest(QStringLiteral("dsoFootstepBest"), store.qryFootstepBest, owner),
      dsoFootstepWorst(QStringLiteral("dsoFootstepWorst"), store.qryFootstepWorst, owner),
      dsoChallengeRecord(QStringLiteral("dsoChallengeRecord"), store.qryChallengeRecord, owner),
      dsoStnNavi(QStringLiteral("dsoStnNavi"), store.qryStnNavi, owner),
      dbnRailroad(QStringLiteral("dbnRailroad"), dsoRailroad, owner),
      dbnWalkRecord(QStringLiteral("dbnWalkRecord"), dsoWalkRecord, owner),
      dbnProgSCount(QStringLiteral("dbnProgSCount"), dsoProgSCount, owner),
      dbnkzrecordSort(QStringLiteral("dbnkzrecordSort"), dsokzrecordSort, owner),
      dbnChallengeRecord(QStringLiteral("dbnChallengeRecord"), dsoChallengeRecord, owner) {}

} // namespace hk
