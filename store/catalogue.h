#pragma once

// Every SQL text the program runs, exactly as it runs them.
namespace hk::sql {

inline constexpr const char* kInputDateDesign = R"(select * from "kztorvan:kzrecord")";
inline constexpr const char* kInputDate = R"(select * from "kztorvan:kzrecord" where rcd_dateint=:dateint )";

inline constexpr const char* kWalkRecordUpdate =
    R"(update "kztorvan:kzrecord" set rcd_footstep=:step,tgt_footstep=:tstep,footstep_rate=:stepr,diary=:diary,rcd_km=:km,rcd_date_time=:datetime,rcd_pace=:pace,rcd_heigh=:heigh,rcd_age=:age where rcd_dateint=:dateint)";
inline constexpr const char* kWeightUpdate =
    R"(update "kztorvan:kzrecord" set rcd_weight=:weight,bmi=:bmi where rcd_dateint=:dateint)";
inline constexpr const char* kBFPUpdate =
    R"(update "kztorvan:kzrecord" set bfp=:bfp where rcd_dateint=:dateint)";

inline constexpr const char* kKzrecordSort = R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_date)";

inline constexpr const char* kNowChaSortDesign = R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_date)";
inline constexpr const char* kNowChaSort =
    R"(SELECT * FROM "kztorvan:kzrecord" where cha_count=:cha_count order by rcd_date)";

inline constexpr const char* kYMsort =
    R"(SELECT rcd_ym,sum(rcd_footstep),sum(rcd_footstep)*100/sum(tgt_footstep) as stepr,sum(rcd_km),avg(rcd_weight), avg(bmi),avg(bfp) FROM "kztorvan:kzrecord" group by rcd_ym order by rcd_ym)";

inline constexpr const char* kFootstepBest =
    R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_footstep desc,rcd_date asc)";
inline constexpr const char* kFootstepWorst =
    R"(SELECT * FROM "kztorvan:kzrecord" order by rcd_footstep asc,rcd_date asc)";

inline constexpr const char* kChallengeRecord =
    R"(SELECT cha_count,min(rcd_date),max(rcd_date),sum(rcd_footstep),avg(rcd_pace),sum(rcd_km),avg(rcd_weight),avg(bmi),avg(bfp) FROM "kztorvan:kzrecord" group by cha_count order by cha_count)";

inline constexpr const char* kNowSum =
    R"(SELECT sum(rcd_footstep),sum(rcd_km) FROM "kztorvan:kzrecord" where cha_count=:cha_count)";

inline constexpr const char* kStnNaviDesign =
    R"(SELECT stn_number,stn_name,distance,1 as pass  FROM "kztorvan")";
inline constexpr const char* kStnNavi =
    R"(SELECT stn_number,stn_name,distance,1 as pass FROM "kztorvan" where distance<=:NowKM union all SELECT stn_number,stn_name,distance,0 as pass from "kztorvan" where distance>:NowKM )";

} // namespace hk::sql
