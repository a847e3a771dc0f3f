// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/data_source.h"
#include "controls/navigator.h"
#include "store/store_components.h"

namespace hk {

// Data sources and hidden navigators over the store's data sets.
struct DataSources {
    DataSources(StoreComponents& store, QObject* owner);

    DataSource dsoRailroad;
    DataSource dsoWalkRecord;
    DataSource dsoBasic;
    DataSource dsoProgSCount;
    DataSource dsoInputDate;
    DataSource dsokzrecordSort;
    DataSource dsoNowChaSort;
    DataSource dsoYMsort;
    DataSource dsoFootstepBest;
    DataSource dsoFootstepWorst;
    DataSource dsoChallengeRecord;
    DataSource dsoStnNavi;

    // The navigators stay below the sources: members are built in the order of declaration, and
    // each navigator is given one of the sources above. Moved up, it would receive a source that
    // is not built yet.
    Navigator dbnRailroad;
    Navigator dbnWalkRecord;
    Navigator dbnProgSCount;
    Navigator dbnkzrecordSort;
    Navigator dbnChallengeRecord;
};

} // namespace hk
