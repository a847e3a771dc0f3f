// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hk {

// One statement of the catalogue: the query that runs it, the text that query holds
// when the window creates it, and the text it is re-opened or executed with. The two
// texts differ where a query is only ever opened with parameters; the design text of
// such a query is never run.
struct CatalogueEntry {
    const char* queryName;
    const char* designText;
    const char* runText;

    constexpr CatalogueEntry(const char* name, const char* text) : CatalogueEntry(name, text, text) {}
    constexpr CatalogueEntry(const char* name, const char* design, const char* run)
        : queryName(name), designText(design), runText(run) {}

    QString name() const { return QString::fromUtf8(queryName); }
    QString design() const { return QString::fromUtf8(designText); }
    QString run() const { return QString::fromUtf8(runText); }
};

// Every SQL text the program runs, exactly as it runs them: one statement a line.
namespace sql {

// clang-format off
inline constexpr CatalogueEntry kInputDate{"qryInputDate", R"(select * from "kztorvan:kzrecord")", R"(select * from "kztorvan:kzrecord" where rcd_dateint=:dateint )"};
inline constexpr CatalogueEntry kWalkRecordUpdate{"qryWalkRecordUpdate", R"(update "kztorvan:kzrecord" set rcd_footstep=:step,tgt_footstep=:tstep,footstep_rate=:stepr,diary=:diary,rcd_km=:km,rcd_date_time=:datetime,rcd_pace=:pace,rcd_heigh=:heigh,rcd_age=:age where rcd_dateint=:dateint)"};
inline constexpr CatalogueEntry kWeightUpdate{"qryWeightUpdate", R"(update "kztorvan:kzrecord" set rcd_weight=:weight,bmi=:bmi where rcd_dateint=:dateint)"};
inline constexpr CatalogueEntry kBFPUpdate{"qryBFPUpdate", R"(update "kztorvan:kzrecord" set bfp=:bfp where rcd_dateint=:dateint)"};
inline constexpr CatalogueEntry kKzrecordSort{"qrykzrecordSort", R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_date)"};
inline constexpr CatalogueEntry kNowChaSort{"qryNowChaSort", R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_date)", R"(SELECT * FROM "kztorvan:kzrecord" where cha_count=:cha_count order by rcd_date)"};
inline constexpr CatalogueEntry kYMsort{"qryYMsort", R"(SELECT rcd_ym,sum(rcd_footstep),sum(rcd_footstep)*100/sum(tgt_footstep) as stepr,sum(rcd_km),avg(rcd_weight), avg(bmi),avg(bfp) FROM "kztorvan:kzrecord" group by rcd_ym order by rcd_ym)"};
inline constexpr CatalogueEntry kFootstepBest{"qryFootstepBest", R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_footstep desc,rcd_date asc)"};
inline constexpr CatalogueEntry kFootstepWorst{"qryFootstepWorst", R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_footstep asc,rcd_date asc)"};
inline constexpr CatalogueEntry kChallengeRecord{"qryChallengeRecord", R"(SELECT cha_count,min(rcd_date),max(rcd_date),sum(rcd_footstep),avg(rcd_pace),sum(rcd_km),avg(rcd_weight),avg(bmi),avg(bfp) FROM "kztorvan:kzrecord" group by cha_count order by cha_count)"};
inline constexpr CatalogueEntry kNowSum{"qryNowSum", R"(SELECT sum(rcd_footstep),sum(rcd_km) FROM "kztorvan:kzrecord" where cha_count=:cha_count)"};
inline constexpr CatalogueEntry kStnNavi{"qryStnNavi", R"(SELECT stn_number,stn_name,distance,1 as pass  FROM "kztorvan")", R"(SELECT stn_number,stn_name,distance,1 as pass FROM "kztorvan" where distance<=:NowKM union all SELECT stn_number,stn_name,distance,0 as pass from "kztorvan" where distance>:NowKM )"};
// clang-format on

// The whole catalogue, in the order of the window's components.
inline constexpr const CatalogueEntry* kEntries[] = {
    &kInputDate, &kWalkRecordUpdate, &kWeightUpdate,  &kBFPUpdate,       &kKzrecordSort, &kNowChaSort,
    &kYMsort,    &kFootstepBest,     &kFootstepWorst, &kChallengeRecord, &kNowSum,       &kStnNavi};

} // namespace sql
} // namespace hk
