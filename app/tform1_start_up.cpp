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
#include "store/journal_check.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "store/store_lock.h"
#include "store/store_writability.h"
#include "values/clock.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <QFileInfo>
#include <QLineEdit>

// A store that another program keeps locked ends the run wherever start-up meets
// it: a window half started over a sound store would look like a lost diary.
void TForm1::FormCreate() {
    try {
        startUp();
    } catch (const hk::StoreBusy& busy) {
        endedAtStartUp_ = true;
        dialogs_.showError(hk::withFullStop(
            QStringLiteral("データファイル \"%1\" はほかのプログラムが使用中です。そのプログラムを"
                           "終えてから、もう一度起動してください")
                .arg(busy.storePath())));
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
        storeFile = store.nxDatabase1.storePath(store.tblRailroad.tableName());
    } catch (const hk::Failure& failure) {
        store.nxDatabase1.refuse(failure.message());
        throw;
    }
    // One program per store, before anything is read or written.
    if (QFileInfo::exists(storeFile)) {
        storeLock_ = std::make_unique<hk::StoreLock>(storeFile);
        if (storeLock_->heldByAnother()) {
            const QString inUse = storeLock_->inUseMessage();
            storeLock_.reset();
            store.nxDatabase1.refuse(inUse);
            endedAtStartUp_ = true;
            dialogs_.showMessage(hk::withFullStop(inUse));
            return;
        }
    }
    hk::WriteObstacle obstacle =
        QFileInfo::exists(storeFile) ? hk::writeObstacleOf(storeFile) : hk::WriteObstacle::None;
    try {
        // A journal that is not the store's own is set aside before the engine sees it.
        if (const auto notice = hk::settleJournal(storeFile, clock_))
            dialogs_.showMessage(hk::withFullStop(*notice));
        hk::verifyStore(storeFile); // a damaged or foreign file ends start-up here, untouched
        if (const auto notice = hk::ignoredStoredCode(storeFile))
            dialogs_.showMessage(hk::withFullStop(*notice));
    } catch (const hk::StoreBusy&) {
        throw;
    } catch (const hk::Failure& failure) {
        store.nxDatabase1.refuse(failure.message());
        throw;
    }
    traceStep(QStringLiteral("store check"));
    if (obstacle == hk::WriteObstacle::None) {
        if (const auto failed = hk::backupStore(storeFile, clock_))
            dialogs_.showError(hk::withFullStop(*failed)); // the store is sound: start-up goes on
    }
    traceStep(QStringLiteral("backup"));
    store.nxDatabase1.setReadOnly(obstacle != hk::WriteObstacle::None);
    store.tblProgSCount.open();
    store.tblRailroad.open();
    store.tblWalkRecord.open();
    store.tblBasic.open();

    if (obstacle == hk::WriteObstacle::None) {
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
    if (obstacle != hk::WriteObstacle::None) {
        store.nxDatabase1.setReadOnly(true);
        hk::keepWritingClosed(in);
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
