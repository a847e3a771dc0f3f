#include "app/pages/data_sources.h"
#include "app/pages/input_page.h"
#include "app/run_log.h"
#include "app/store_location.h"
#include "app/tform1.h"
#include "controls/day_choice.h"
#include "controls/db_edit.h"
#include "controls/dialogs.h"
#include "core/day_selection.h"
#include "core/derived_values.h"
#include "core/route_progress.h"
#include "core/view_refresh.h"
#include "profile/basic_data.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "values/clock.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <QLineEdit>

// Each step may fail; the ones after it are then not done and the window opens
// with the texts it has.
void TForm1::FormCreate() {
    hk::StoreComponents& store = *store_;
    hk::InputPage& in = *tabInput_;

    QString storeFile;
    try {
        store.nxDatabase1.setAliasPath(hk::chooseStoreFolder(places_)); // may seed the diary folder
        storeFile = store.nxDatabase1.storePath(store.tblRailroad.tableName());
        hk::verifyStore(storeFile); // a damaged or foreign file ends start-up here, untouched
    } catch (const hk::Failure& failure) {
        store.nxDatabase1.refuse(failure.message());
        throw;
    }
    if (const auto failed = hk::backupStore(storeFile, clock_))
        dialogs_.showError(hk::withFullStop(*failed)); // the store is sound: start-up goes on
    store.tblProgSCount.open();
    store.tblRailroad.open();
    store.tblWalkRecord.open();
    store.tblBasic.open();

    runLog_->recordRunStart();
    runLog_->showRunNumber();
    in.edtChallengeKM->setText(hk::generalText(hk::kRouteLengthKm));
    basicData_->showBirthday();

    const hk::DateTime now = clock_.now();
    daySelection_->LoadSelectedDay(now);
    daySelection_->UpdateEntryLock();
    basicData_->lockAtStartUp();

    viewRefresh_->refreshHistory();
    in.edtStartStn->setText(QStringLiteral("ハジメノ"));
    in.edtGoalStn->setText(QStringLiteral("ユメサキ"));
    viewRefresh_->refreshOthers();

    routeProgress_->ShowRouteProgress(hk::RouteProgress::Run::AtStartUp);
    in.edtStepRate->setText(in.dbeStepRate->text());

    const hk::CalendarDate today = hk::decodeDate(now);
    dayChoice_->setDate(QDate(today.year, today.month, today.day)); // not a click: runs nothing
}
