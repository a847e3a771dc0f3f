// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"

#include "app/pages/chart_page.h"
#include "app/pages/data_sources.h"
#include "app/pages/input_page.h"
#include "app/pages/list_page.h"
#include "app/pages/page_tabs.h"
#include "app/pages/page_widgets.h"
#include "app/pages/railroad_page.h"
#include "app/pages/run_log_page.h"
#include "app/pages/tab_captions.h"
#include "app/pages/user_guide_page.h"
#include "app/pages/walk_record_page.h"
#include "app/pages/window_font.h"
#include "app/pages/window_place.h"
#include "app/read_only_run.h"
#include "app/run_log.h"
#include "app/start_up_trace.h"
#include "app/waiting_opens.h"
#include "controls/busy_cursor.h"
#include "controls/data_source.h"
#include "controls/day_choice.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/dialogs.h"
#include "controls/field_colour.h"
#include "controls/file_dialog_places.h"
#include "core/day_selection.h"
#include "core/next_challenge.h"
#include "core/route_progress.h"
#include "core/view_refresh.h"
#include "core/walk_registration.h"
#include "profile/basic_data.h"
#include "store/data_set.h"
#include "store/sqlite_connection.h"
#include "store/store_lock.h"
#include "values/failure.h"
#include "views/csv_export.h"
#include "views/db_chart.h"
#include "views/report/qt_report_windows.h"
#include "views/report/walk_report.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QColor kVisitedLinkColour{128, 0, 128};

} // namespace

TForm1::TForm1(const hk::StorePlaces& places, const hk::Clock& clock, hk::Dialogs& dialogs, QWidget* parent,
               hk::StartUpTrace* trace)
    : QWidget(parent), places_(places), clock_(clock), dialogs_(dialogs),
      urlOpener_([](const QUrl& url) { QDesktopServices::openUrl(url); }), trace_(trace),
      store_(std::make_unique<hk::StoreComponents>(this)),
      sources_(std::make_unique<hk::DataSources>(*store_, this)) {
    const hk::BusyCursor busy;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(hk::kApplicationTitle));
    resize(1004, 703);
    // The window's font for every control, the tab captions of PageControl1 included, and
    // for the program's other windows: Qt's message boxes, file, print and preview dialogs
    // take the application's font, not the window's.
    QApplication::setFont(hk::windowFont());
    setFont(hk::windowFont());
    hk::showFileDialogPlacesWhole(*this);
    // Disabled texts still read (at least 4.5:1) while they look disabled.
    setPalette(hk::withReadableDisabledTexts(palette()));
    waitingOpens_ = std::make_unique<hk::WaitingOpens>(
        store_->nxDatabase1, *this,
        [this](const std::function<void()>& step) { showingFailures([&] { readingDamageTold(step); }); });
    // Start-up's lists read one after another over the same pages; then the check.
    store_->nxDatabase1.keepCacheWhileOpensWait(true);
    connect(waitingOpens_.get(), &hk::WaitingOpens::allRead, this, [this] {
        store_->nxDatabase1.keepCacheWhileOpensWait(false);
        if (storeWatch_)
            storeWatch_->windowRead();
    });
    buildPages();
    // As large as laid out; larger where a style's tabs and frames take more room.
    resize(size().expandedTo(sizeHint()));
    hk::keepOnScreen(*this);
    traceStep(QStringLiteral("pages"));
    buildSubsystems();
    connectHandlers();
    traceStep(QStringLiteral("subsystems"));
    traceDataSetOpens();
    runGuarded([this] { FormCreate(); });
}

void TForm1::traceStep(const QString& step) {
    if (trace_)
        trace_->reached(step);
}

// Each open is announced after the controls bound to the data set have followed
// it, so a step holds the reading and what it took to show it.
void TForm1::traceDataSetOpens() {
    if (!trace_)
        return;
    for (hk::DataSet* dataSet : findChildren<hk::DataSet*>(Qt::FindDirectChildrenOnly))
        connect(dataSet, &hk::DataSet::opened, this, [this, dataSet] { traceStep(dataSet->objectName()); });
}

TForm1::~TForm1() {
    storeWatch_.reset(); // its thread ends before anything of the store goes
    // The pages' bound controls go before the data sets they follow; the pages
    // leaving are no page switch.
    disconnect(pageControl_, nullptr, this, nullptr);
    delete pageControl_;
}

void TForm1::buildPages() {
    pageControl_ = new hk::PageTabs(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    hk::fitTabCaptions(*pageControl_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageControl_);

    hk::DataSources& sources = *sources_;
    QTabWidget* tabs = pageControl_;
    // In the order of the tabs; each page knows its name and caption.
    hk::Page* const pages[] = {
        tabInput_ = new hk::InputPage(sources, tabs),
        tabWalkRecord_ = new hk::WalkRecordPage(sources, tabs),
        tabRailroad_ = new hk::RailroadPage(sources, tabs),
        new hk::ChartPage(hk::ChartPage::Kind::Footsteps, sources, tabs),
        new hk::ChartPage(hk::ChartPage::Kind::AchievementRate, sources, tabs),
        new hk::ChartPage(hk::ChartPage::Kind::BodyMass, sources, tabs),
        new hk::ListPage(hk::ListPage::Kind::FootstepBest, sources, tabs),
        new hk::ListPage(hk::ListPage::Kind::FootstepWorst, sources, tabs),
        new hk::ListPage(hk::ListPage::Kind::ChallengeRecord, sources, tabs),
        tabRunLog_ = new hk::RunLogPage(sources, tabs),
        tabUserGuide_ = new hk::UserGuidePage(tabs),
    };
    for (hk::Page* page : pages) {
        tabs->addTab(page, page->caption());
        connectClick(page->exitButton, &TForm1::Button26Click);
    }
    pageControl_->setCurrentIndex(0);
}

void TForm1::connectClick(QObject* button, void (TForm1::*handler)()) {
    connect(qobject_cast<QPushButton*>(button), &QPushButton::clicked, this,
            [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
}

void TForm1::connectHandlers() {
    hk::InputPage& input = *tabInput_;
    // A day chosen by the keyboard loads like a click: the day registered is the day shown.
    dayChoice_ =
        new hk::DayChoice(*input.MonthCalendar1, [this] { runGuarded([this] { MonthCalendar1Click(); }); });
    connectClick(input.btnWalkRecord, &TForm1::btnWalkRecordClick);
    connectClick(input.btnNextChallenge, &TForm1::btnNextChallengeClick);
    connectClick(input.btnPinfoUpdate, &TForm1::btnPinfoUpdateClick);
    connectClick(input.btnPinfoRegi, &TForm1::btnPinfoRegiClick);
    connectClick(tabWalkRecord_->Button11, &TForm1::Button11Click);
    connectClick(tabWalkRecord_->Button12, &TForm1::Button12Click);
    connect(tabUserGuide_, &hk::UserGuidePage::linkClicked, this,
            [this](QObject* sender) { runGuarded([this, sender] { Label112Click(sender); }); });
    // The page about to be shown finds its views read; a page that shows none of
    // the waiting ones leaves them to be read in parts, and comes at once.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
        const QWidget* page = pageControl_->widget(index);
        if (page && !showsWaitingOpen(*page))
            return waitingOpens_->schedule();
        runGuarded([] {});
    });
}

bool TForm1::showsWaitingOpen(const QWidget& page) {
    const auto waiting = [](const auto* control) { return control->dataSource().dataSet().isOpenWaiting(); };
    const QList<hk::DbGrid*> grids = page.findChildren<hk::DbGrid*>();
    const QList<hk::DbEdit*> edits = page.findChildren<hk::DbEdit*>();
    const QList<hk::DbChart*> charts = page.findChildren<hk::DbChart*>();
    return std::any_of(grids.begin(), grids.end(), waiting) ||
           std::any_of(edits.begin(), edits.end(), waiting) ||
           std::any_of(charts.begin(), charts.end(), waiting);
}

void TForm1::runGuarded(const std::function<void()>& handler) {
    showingFailures([&] {
        // A handler finds every view as it was opened, before anything it writes.
        hk::Database& database = store_->nxDatabase1;
        if (database.hasWaitingOpens()) {
            const hk::BusyCursor busy;
            while (database.hasWaitingOpens()) // one that fails is dropped; the others still read
                readingDamageTold([&] { database.finishWaitingOpens(); });
        }
        handler();
    });
    waitingOpens_->schedule();
}

// A view read through a damaged page: the store's check beside the window finds the
// damage too and says it once, with what it means for the run and how to restore;
// the engine's bare word before it would be a second box about the same thing.
void TForm1::readingDamageTold(const std::function<void()>& read) {
    try {
        read();
    } catch (const hk::StoreDamaged&) {
        if (!storeWatch_ || (storeWatch_->isDone() && !storeWatch_->foundStoreFault()))
            throw;
    }
}

void TForm1::showingFailures(const std::function<void()>& step) {
    try {
        step();
    } catch (const hk::Failure& failure) {
        dialogs_.showError(hk::withFullStop(failure.message()));
    } catch (const std::exception& failure) {
        dialogs_.showError(hk::withFullStop(QString::fromLocal8Bit(failure.what())));
    }
}

void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    waitingOpens_->windowPainted();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A preview still open would keep its click handler waiting, and the program with it.
    if (hk::ReportPreviewWindow* preview = reportWindows_->preview())
        preview->close();
    QWidget::closeEvent(event);
}

void TForm1::MonthCalendar1Click() {
    daySelection_->MonthCalendar1Click();
}

// The handlers that chain subsystems run them here, in their order; a failure at
// a step ends the handler there and leaves the texts written so far.
void TForm1::btnWalkRecordClick() {
    if (!walkRegistration_->registerWalk(daySelection_->isSelectionComplete()))
        return;
    viewRefresh_->RefreshViews();
    routeProgress_->ShowRouteProgress(hk::RouteProgress::Run::AfterRegistration);
}

void TForm1::btnNextChallengeClick() {
    nextChallenge_->startNextChallenge();
    viewRefresh_->refreshCurrentChallenge();
    routeProgress_->reopenStationChart();
}

void TForm1::btnPinfoUpdateClick() {
    basicData_->btnPinfoUpdateClick();
}

void TForm1::btnPinfoRegiClick() {
    basicData_->registerProfile();
    daySelection_->UpdateEntryLock(); // the weight and body-fat entries follow the new flags
}

void TForm1::setSaveDialog(std::unique_ptr<hk::SaveFileDialog> dialog) {
    saveDialog_ = std::move(dialog);
}

void TForm1::Button11Click() {
    const hk::BusyCursor busy; // the save dialog shows the usual arrow
    hk::exportHistoryCsv(*saveDialog_, store_->qrykzrecordSort);
}

void TForm1::Button12Click() {
    walkReport_->run(tabInput_->dbeName->text());
}

void TForm1::Button26Click() {
    RecordRunEnd();
}

void TForm1::RecordRunEnd() {
    // A run over a store that cannot be written recorded no start to end.
    if (!store_->nxDatabase1.isReadOnly())
        runLog_->recordRunEnd();
    close();
}

void TForm1::Label112Click(QObject* sender) {
    auto* label = qobject_cast<QLabel*>(sender);
    if (!label)
        return;
    urlOpener_(QUrl(label->text()));
    hk::setTextColour(*tabUserGuide_->Label112, kVisitedLinkColour);
}
