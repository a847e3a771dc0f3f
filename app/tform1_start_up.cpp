// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/data_sources.h"
#include "app/pages/input_page.h"
#include "app/read_only_run.h"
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
#include "store/sqlite_connection.h"
#include "store/store_lock.h"
#include "store/store_opening.h"
#include "store/store_writability.h"
#include "values/clock.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <QLineEdit>

// A store that another program keeps locked ends the run wherever start-up meets
// it: a window half started over a sound store would look like a lost diary.
void TForm1::FormCreate() {
    try {
        startUp();
    } catch (const hk::StoreBusy& busy) {
        endedAtStartUp_ = true;
        storeWatch_.reset();
        dialogs_.showError(hk::withFullStop(busy.atStartUp()));
    }
}

// Each step may fail; the ones after it are then not done and the window opens
// with the texts it has.
void TForm1::startUp() {
    hk::StoreComponents& store = *store_;
    hk::InputPage& in = *tabInput_;

    QString storeFile;
    try {
        store.nxDatabase1.setAliasPath(hk::chooseStoreFolder(places_)); // may seed the diary folder
        store.nxDatabase1.setLockWait(places_.lockWait);
        storeFile = store.nxDatabase1.storePath(store.tblRailroad.tableName());
    } catch (const hk::Failure& failure) {
        store.nxDatabase1.refuse(failure.message());
        throw;
    }
    hk::StoreOpening opening = hk::openStore(storeFile, clock_, places_.lockWait);
    for (const QString& notice : opening.notices)
        dialogs_.showMessage(hk::withFullStop(notice));
    if (opening.access == hk::StoreOpening::Access::InUse) {
        store.nxDatabase1.refuse(opening.refusal);
        endedAtStartUp_ = true;
        dialogs_.showMessage(hk::withFullStop(opening.refusal));
        return;
    }
    if (opening.access == hk::StoreOpening::Access::Refused) {
        // A damaged or foreign file ends start-up here, untouched.
        store.nxDatabase1.refuse(opening.refusal);
        throw hk::Failure(opening.refusal);
    }
    storeLock_ = std::move(opening.lock);
    traceStep(QStringLiteral("store check"));
    hk::WriteObstacle obstacle = opening.obstacle;
    const bool asItLies = opening.access == hk::StoreOpening::Access::ReadAsItLies;
    if (asItLies)
        store.nxDatabase1.setReadsAsItLies();
    else
        store.nxDatabase1.setReadOnly(obstacle != hk::WriteObstacle::None);
    const auto watch = [&](hk::StoreVerification::Kind kind) {
        storeWatch_ = std::make_unique<hk::StoreWatch>(
            hk::StoreWatch::Parts{store.nxDatabase1, in, dialogs_, *this}, storeFile, clock_.now(), kind);
    };
    store.tblProgSCount.open();
    store.tblRailroad.open();
    store.tblWalkRecord.open();
    store.tblBasic.open();

    if (!store.nxDatabase1.isReadOnly()) {
        try {
            runLog_->recordRunStart();
            runLog_->showRunNumber();
        } catch (const hk::StoreUnwritable& refused) {
            // The first write is the last word on whether this place takes writes.
            obstacle = hk::writeObstacleOf(storeFile);
            if (obstacle == hk::WriteObstacle::None)
                obstacle = refused.diskFull() ? hk::WriteObstacle::FullDisk : hk::WriteObstacle::ReadOnlyFile;
        }
    }
    // Known damaged already: nothing more to find. Otherwise checked beside the window,
    // through the day's copy when the store takes writes.
    if (!asItLies)
        watch(obstacle == hk::WriteObstacle::None ? hk::StoreVerification::Kind::ThroughTheDaysCopy
                                                  : hk::StoreVerification::Kind::InPlace);
    if (asItLies || obstacle != hk::WriteObstacle::None) {
        store.nxDatabase1.setReadOnly(true);
        hk::keepWritingClosed(in);
        if (!asItLies) // the journal's notice said it already
            dialogs_.showMessage(hk::withFullStop(hk::readOnlyRunMessage(storeFile, obstacle)));
    }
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
    traceStep(QStringLiteral("last steps"));
}
