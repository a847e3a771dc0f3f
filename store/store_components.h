// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/database.h"
#include "store/query.h"
#include "store/table.h"

namespace hk {

// The database components the window owns: created closed, opened by start-up.
struct StoreComponents {
    explicit StoreComponents(QObject* owner);

    Database nxDatabase1;

    Table tblRailroad;   // "kztorvan"
    Table tblWalkRecord; // "kztorvan:kzrecord"
    Table tblBasic;      // "kztorvan:gbasic"
    Table tblProgSCount; // "kztorvan:gcount"

    Query qryInputDate;
    Query qryWalkRecordUpdate;
    Query qryWeightUpdate;
    Query qryBFPUpdate;
    Query qrykzrecordSort;
    Query qryNowChaSort;
    Query qryYMsort;
    Query qryFootstepBest;
    Query qryFootstepWorst;
    Query qryChallengeRecord;
    Query qryNowSum;
    Query qryStnNavi;
};

} // namespace hk
