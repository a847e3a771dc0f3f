// SPDX-License-Identifier: GPL-3.0-or-later
// The subsystem graph: each subsystem gets the controls and data sets it works
// on, as the groups the pages hand out and one by one; every member is named, so
// a control handed to the wrong place reads wrong or does not compile.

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

// Creates the objects that do the form's work and links them through what they share: several get
// the same edit fields, tables and queries, so what one puts there is there for the next. The
// store's components, the data sources and the pages must exist before this runs, since it
// dereferences them. startUp has to come later: it opens the tables, which are handed over here,
// and then calls the run log, basic data, day selection, view refresh and route progress made
// here.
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

    // Each group is taken once and passed to more than one subsystem: entry, for example, goes to
    // DaySelection, WalkRegistration and NextChallenge. Giving one of them another field would cut
    // it off from what the others put there.
    const hk::SelectedDay day = in.selectedDay();
    const hk::WalkEntry entry = in.walkEntry();
    const hk::RecordingFlags flags = in.recordingFlags();
    const hk::ProfileMeasures measures = in.profileMeasures();
    const hk::JourneyDisplays journey = in.journeyDisplays();
    const hk::NextStation station = rail.nextStation();

    // qryNowChaSort is the one query here that the loop above does not set to wait. The named
    // members must stand in the order the struct declares them, here and in the structs below, or
    // the code does not compile.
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
        .MonthCalendar1 = *in.MonthCalendar1,
        .day = day,
        .qryInputDate = store.qryInputDate,
        .stored = in.storedDay(),
        .entry = entry,
        .edtStepRate = *in.edtStepRate,
        .btnWalkRecord = *in.btnWalkRecord,
        .dbeBirthday = *in.dbeBirthday,
        .dbeChacount = *in.dbeChacount,
        .flags = flags,
    });
    // No DaySelection object goes along with these handlers, so a key filter cannot depend on the
    // day that daySelection_ has loaded.
    hk::installKeyPressHandler(*in.edtRFootstep, &hk::DaySelection::edtRFootStepKeyPress);
    hk::installKeyPressHandler(*in.edtRWeight, &hk::DaySelection::edtRWeightKeyPress);
    hk::installKeyPressHandler(*in.edtRBFP, &hk::DaySelection::edtRBFPKeyPress);

    routeProgress_ = std::make_unique<hk::RouteProgress>(hk::RouteProgressControls{
        .qryNowSum = store.qryNowSum,
        .dbeChacount = *in.dbeChacount,
        .dbePace = *in.dbePace,
        .journey = journey,
        .edtGoalStn = *in.edtGoalStn,
        .tblRailroad = store.tblRailroad,
        .dbnRailroad = sources.dbnRailroad,
        .station = station,
        .qryStnNavi = store.qryStnNavi,
    });

    // Works on the same qryInputDate object as daySelection_, so reopening or moving it in one is
    // seen by the other. The form only borrows clock_ and dialogs_; its creator must keep both
    // alive as long as the form.
    walkRegistration_ = std::make_unique<hk::WalkRegistration>(
        hk::WalkRegistrationControls{
            .entry = entry,
            .edtStepRate = *in.edtStepRate,
            .day = day,
            .qryInputDate = store.qryInputDate,
            .dbeInputDateInt = *in.dbeInputDateInt,
            .dbeStepRate = *in.dbeStepRate,
            .dbeChacount = *in.dbeChacount,
            .measures = measures,
            .flags = flags,
            .tblWalkRecord = store.tblWalkRecord,
            .dbnWalkRecord = sources.dbnWalkRecord,
            .qryWalkRecordUpdate = store.qryWalkRecordUpdate,
            .qryWeightUpdate = store.qryWeightUpdate,
            .qryBFPUpdate = store.qryBFPUpdate,
        },
        clock_, dialogs_);

    nextChallenge_ = std::make_unique<hk::NextChallenge>(hk::NextChallengeControls{
        .tblBasic = store.tblBasic,
        .dbeChacount = *in.dbeChacount,
        .dbeChafootstep = *in.dbeChafootstep,
        .journey = journey,
        .entry = entry,
        .btnWalkRecord = *in.btnWalkRecord,
        .dbnRailroad = sources.dbnRailroad,
        .station = station,
    });

    basicData_ = std::make_unique<hk::BasicData>(
        hk::BasicDataControls{
            .tblBasic = store.tblBasic,
            .form = in.profileForm(),
            .measures = measures,
            .dbeBirthday = *in.dbeBirthday,
            .flags = flags,
            .edtAge = day.edtAge,
            .edtInputdate = day.edtInputdate,
        },
        clock_);

    // The assignment replaces whatever dialog is there, so one given through setSaveDialog must
    // come after this point.
    saveDialog_ = std::make_unique<hk::TextFileSaveDialog>(this);
    reportWindows_ = std::make_unique<hk::QtReportWindows>(this, dialogs_);
    // Needs reportWindows_ to exist already. The header declares walkReport_ after reportWindows_,
    // and members are destroyed in reverse order, so the report goes before the windows it refers
    // to.
    walkReport_ = std::make_unique<hk::WalkReport>(store.qrykzrecordSort, *reportWindows_, this);
    // The folders are looked up when asked for, not now: startUp sets the alias path only later,
    // so a list built here would miss the chosen store folder. That folder comes first, the share
    // folder second.
    walkReport_->rvpWalkRecord.setFallbackFolders([this] {
        return QStringList{store_->nxDatabase1.aliasPath(), places_.shareFolder};
    });

    // Only ties the log to its table. startUp opens tblProgSCount before it records the run, and
    // skips the record when the database is read-only.
    runLog_ = std::make_unique<hk::RunLog>(store.tblProgSCount, sources.dbnProgSCount,
                                           *tabRunLog_->edtStartRC, clock_);
}
