// Hands each subsystem exactly the controls and data sets it works on.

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

    viewRefresh_ = std::make_unique<hk::ViewRefresh>(
        hk::ViewRefreshControls{store, sources.dbnkzrecordSort, sources.dbnChallengeRecord, *in.dbeChacount});

    daySelection_ = std::make_unique<hk::DaySelection>(hk::DaySelectionControls{
        *in.edtInputdate,   *in.edtInputYoubi, *in.edtAge,        *in.edtInputDateInt, *in.edtInputYM,
        store.qryInputDate, *in.dbeRcha_count, *in.dbeRFootstep,  *in.dbeRWeight,      *in.dbeBFP,
        *in.dbeDiary,       *in.dbeStepRate,   *in.dbeBirthday,   *in.dbeChacount,     *in.dbeUseWeight,
        *in.dbeUseBFP,      *in.edtRFootstep,  *in.edtRWeight,    *in.edtRBFP,         *in.edtRDiary,
        *in.edtStepRate,    *in.btnWalkRecord, *in.MonthCalendar1});
    hk::installKeyPressHandler(*in.edtRFootstep, &hk::DaySelection::edtRFootStepKeyPress);
    hk::installKeyPressHandler(*in.edtRWeight, &hk::DaySelection::edtRWeightKeyPress);
    hk::installKeyPressHandler(*in.edtRBFP, &hk::DaySelection::edtRBFPKeyPress);

    routeProgress_ = std::make_unique<hk::RouteProgress>(hk::RouteProgressControls{
        *in.edtChallengeKM, *in.edtGoalStn, *in.edtNowFootstepSum, *in.edtNowKMSum, *in.edtRestFootstep,
        *in.edtRestKM, *in.edtProgressRate, *rail.edtNextStn, *rail.edtNextStnKM, *in.btnNextChallenge,
        *in.lblNextTry, *in.dbeChacount, *in.dbePace, store.tblRailroad, sources.dbnRailroad,
        *rail.dbeStnName, *rail.dbeDistance, store.qryNowSum, store.qryStnNavi});

    walkRegistration_ = std::make_unique<hk::WalkRegistration>(
        hk::WalkRegistrationControls{*in.edtRFootstep,      *in.edtRWeight,        *in.edtRBFP,
                                     *in.edtRDiary,         *in.edtInputdate,      *in.edtInputYoubi,
                                     *in.edtInputDateInt,   *in.edtInputYM,        *in.edtAge,
                                     *in.dbeInputDateInt,   *in.dbeStepRate,       *in.edtStepRate,
                                     *in.dbeChacount,       *in.dbeTargetFootstep, *in.dbePace,
                                     *in.dbeHeigh,          *in.dbeUseWeight,      *in.dbeUseBFP,
                                     store.tblWalkRecord,   sources.dbnWalkRecord, store.qryWalkRecordUpdate,
                                     store.qryWeightUpdate, store.qryBFPUpdate,    store.qryInputDate},
        hk::WalkRegistrationSteps{
            [this] { return daySelection_->isSelectionComplete(); }, [this] { viewRefresh_->RefreshViews(); },
            [this] { routeProgress_->ShowRouteProgress(hk::RouteProgress::Run::AfterRegistration); }},
        clock_, dialogs_);

    nextChallenge_ = std::make_unique<hk::NextChallenge>(hk::NextChallengeControls{
        store.tblBasic,     *in.dbeChacount,       *in.dbeChafootstep,  *in.btnNextChallenge,
        *in.lblNextTry,     *in.edtNowFootstepSum, *in.edtNowKMSum,     *in.edtRestFootstep,
        *in.edtRestKM,      *in.edtChallengeKM,    *in.edtProgressRate, *rail.edtNextStn,
        *rail.edtNextStnKM, *in.edtRFootstep,      *in.edtRWeight,      *in.edtRBFP,
        *in.edtRDiary,      *in.btnWalkRecord,     sources.dbnRailroad, *rail.dbeStnName,
        *rail.dbeDistance,  *viewRefresh_,         *routeProgress_});

    basicData_ = std::make_unique<hk::BasicData>(
        hk::BasicDataControls{store.tblBasic,     *in.dbeName,      *in.edtYear,      *in.udnYear,
                              *in.edtMonth,       *in.udnMonth,     *in.edtDay,       *in.udnDay,
                              *in.dbeHeigh,       *in.dbeWeight,    *in.dbePace,      *in.dbeTargetFootstep,
                              *in.btnPinfoUpdate, *in.btnPinfoRegi, *in.ckbUseWeight, *in.ckbUseBFP,
                              *in.dbeBirthday,    *in.dbeUseWeight, *in.dbeUseBFP,    *in.edtAge,
                              *in.edtInputdate},
        clock_, [this] { daySelection_->UpdateEntryLock(); });

    saveDialog_ = std::make_unique<hk::TextFileSaveDialog>(this);
    reportWindows_ = std::make_unique<hk::QtReportWindows>(this, dialogs_);
    walkReport_ = std::make_unique<hk::WalkReport>(store.qrykzrecordSort, *reportWindows_, this);

    runLog_ = std::make_unique<hk::RunLog>(store.tblProgSCount, sources.dbnProgSCount,
                                           *tabRunLog_->edtStartRC, clock_);
}
