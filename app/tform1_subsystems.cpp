// Hands each subsystem the controls and data sets it works on. The groups that
// several subsystems share are built once here; every member is named, so a
// control handed to the wrong place reads wrong or does not compile.

#include "app/pages/data_sources.h"
#include "app/pages/input_page.h"
#include "app/pages/railroad_page.h"
#include "app/pages/run_log_page.h"
#include "app/run_log.h"
#include "app/tform1.h"
#include "controls/db_edit.h"
#include "controls/key_filter.h"
#include "core/day_selection.h"
#include "core/next_challenge.h"
#include "core/route_progress.h"
#include "core/shared_controls.h"
#include "core/view_refresh.h"
#include "core/walk_registration.h"
#include "profile/basic_data.h"
#include "views/csv_export.h"
#include "views/report/qt_report_windows.h"
#include "views/report/walk_report.h"

#include <QLineEdit>

void TForm1::buildSubsystems() {
    hk::StoreComponents& store = *store_;
    hk::DataSources& sources = *sources_;
    hk::InputPage& in = *tabInput_;
    hk::RailroadPage& rail = *tabRailroad_;

    // What only the lists and the monthly charts show is read once the window
    // has painted the page in front (or when a handler or a page needs it): at
    // start-up and after a registration on the entry page, none of them is on
    // screen.
    for (hk::Query* view : {&store.qrykzrecordSort, &store.qryYMsort, &store.qryFootstepBest,
                            &store.qryFootstepWorst, &store.qryChallengeRecord})
        view->setOpensWhenAsked(true);

    const hk::WalkEntry entry{
        .edtRFootstep = *in.edtRFootstep,
        .edtRWeight = *in.edtRWeight,
        .edtRBFP = *in.edtRBFP,
        .edtRDiary = *in.edtRDiary,
        .edtStepRate = *in.edtStepRate,
        .btnWalkRecord = *in.btnWalkRecord,
    };
    const hk::SelectedDay day{
        .edtInputdate = *in.edtInputdate,
        .edtInputYoubi = *in.edtInputYoubi,
        .edtAge = *in.edtAge,
        .edtInputDateInt = *in.edtInputDateInt,
        .edtInputYM = *in.edtInputYM,
        .qryInputDate = store.qryInputDate,
        .dbeRcha_count = *in.dbeRcha_count,
        .dbeInputDateInt = *in.dbeInputDateInt,
        .dbeRFootstep = *in.dbeRFootstep,
        .dbeRWeight = *in.dbeRWeight,
        .dbeBFP = *in.dbeBFP,
        .dbeDiary = *in.dbeDiary,
        .dbeStepRate = *in.dbeStepRate,
    };
    const hk::ProfileValues profile{
        .dbeChacount = *in.dbeChacount,
        .dbeChafootstep = *in.dbeChafootstep,
        .dbeBirthday = *in.dbeBirthday,
        .dbeHeigh = *in.dbeHeigh,
        .dbePace = *in.dbePace,
        .dbeTargetFootstep = *in.dbeTargetFootstep,
        .dbeUseWeight = *in.dbeUseWeight,
        .dbeUseBFP = *in.dbeUseBFP,
    };
    const hk::JourneyDisplays journey{
        .edtChallengeKM = *in.edtChallengeKM,
        .edtGoalStn = *in.edtGoalStn,
        .edtNowFootstepSum = *in.edtNowFootstepSum,
        .edtNowKMSum = *in.edtNowKMSum,
        .edtRestFootstep = *in.edtRestFootstep,
        .edtRestKM = *in.edtRestKM,
        .edtProgressRate = *in.edtProgressRate,
        .edtNextStn = *rail.edtNextStn,
        .edtNextStnKM = *rail.edtNextStnKM,
        .btnNextChallenge = *in.btnNextChallenge,
        .lblNextTry = *in.lblNextTry,
    };
    const hk::StationCursor stations{
        .tblRailroad = store.tblRailroad,
        .dbnRailroad = sources.dbnRailroad,
        .dbeStnName = *rail.dbeStnName,
        .dbeDistance = *rail.dbeDistance,
    };

    viewRefresh_ = std::make_unique<hk::ViewRefresh>(hk::ViewRefreshControls{
        .qrykzrecordSort = store.qrykzrecordSort,
        .dbnkzrecordSort = sources.dbnkzrecordSort,
        .qryNowChaSort = store.qryNowChaSort,
        .qryYMsort = store.qryYMsort,
        .qryFootstepBest = store.qryFootstepBest,
        .qryFootstepWorst = store.qryFootstepWorst,
        .qryChallengeRecord = store.qryChallengeRecord,
        .dbnChallengeRecord = sources.dbnChallengeRecord,
        .dbeChacount = *in.dbeChacount,
    });

    daySelection_ = std::make_unique<hk::DaySelection>(hk::DaySelectionControls{
        .day = day,
        .entry = entry,
        .profile = profile,
        .MonthCalendar1 = *in.MonthCalendar1,
    });
    hk::installKeyPressHandler(*in.edtRFootstep, &hk::DaySelection::edtRFootStepKeyPress);
    hk::installKeyPressHandler(*in.edtRWeight, &hk::DaySelection::edtRWeightKeyPress);
    hk::installKeyPressHandler(*in.edtRBFP, &hk::DaySelection::edtRBFPKeyPress);

    routeProgress_ = std::make_unique<hk::RouteProgress>(hk::RouteProgressControls{
        .journey = journey,
        .stations = stations,
        .profile = profile,
        .qryNowSum = store.qryNowSum,
        .qryStnNavi = store.qryStnNavi,
    });

    walkRegistration_ = std::make_unique<hk::WalkRegistration>(
        hk::WalkRegistrationControls{
            .entry = entry,
            .day = day,
            .profile = profile,
            .tblWalkRecord = store.tblWalkRecord,
            .dbnWalkRecord = sources.dbnWalkRecord,
            .qryWalkRecordUpdate = store.qryWalkRecordUpdate,
            .qryWeightUpdate = store.qryWeightUpdate,
            .qryBFPUpdate = store.qryBFPUpdate,
        },
        clock_, dialogs_);

    nextChallenge_ = std::make_unique<hk::NextChallenge>(hk::NextChallengeControls{
        .tblBasic = store.tblBasic,
        .profile = profile,
        .journey = journey,
        .entry = entry,
        .stations = stations,
    });

    basicData_ = std::make_unique<hk::BasicData>(
        hk::BasicDataControls{
            .tblBasic = store.tblBasic,
            .dbeName = *in.dbeName,
            .edtYear = *in.edtYear,
            .udnYear = *in.udnYear,
            .edtMonth = *in.edtMonth,
            .udnMonth = *in.udnMonth,
            .edtDay = *in.edtDay,
            .udnDay = *in.udnDay,
            .dbeWeight = *in.dbeWeight,
            .btnPinfoUpdate = *in.btnPinfoUpdate,
            .btnPinfoRegi = *in.btnPinfoRegi,
            .ckbUseWeight = *in.ckbUseWeight,
            .ckbUseBFP = *in.ckbUseBFP,
            .profile = profile,
            .day = day,
        },
        clock_);

    saveDialog_ = std::make_unique<hk::TextFileSaveDialog>(this);
    reportWindows_ = std::make_unique<hk::QtReportWindows>(this, dialogs_);
    walkReport_ = std::make_unique<hk::WalkReport>(store.qrykzrecordSort, *reportWindows_, this);
    walkReport_->rvpWalkRecord.setFallbackFolders([this] {
        return QStringList{store_->nxDatabase1.aliasPath(), places_.shareFolder};
    });

    runLog_ = std::make_unique<hk::RunLog>(store.tblProgSCount, sources.dbnProgSCount,
                                           *tabRunLog_->edtStartRC, clock_);
}
