// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/store_location.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QTabWidget;

namespace hk {
class BasicData;
class Clock;
class DayChoice;
class DaySelection;
class Dialogs;
class NextChallenge;
class RouteProgress;
class RunLog;
class ViewRefresh;
class WalkRegistration;
class WalkReport;
class WaitingOpens;
class QtReportWindows;
class SaveFileDialog;
class StoreLock;
class StoreWatch;
class StartUpTrace;
class InputPage;
class WalkRecordPage;
class RailroadPage;
class RunLogPage;
class UserGuidePage;
struct DataSources;
struct StoreComponents;
} // namespace hk

// The one window: owns the store's components, the eleven pages and the
// subsystems, and guards every handler so that a failure ends only that handler.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Opens the store in the folder that places choose (store_location.h) and runs
    // the start-up steps before returning; a trace is told as each of them ends.
    TForm1(const hk::StorePlaces& places, const hk::Clock& clock, hk::Dialogs& dialogs,
           QWidget* parent = nullptr, hk::StartUpTrace* trace = nullptr);
    // The store in programFolder, and nowhere else.
    TForm1(const QString& programFolder, const hk::Clock& clock, hk::Dialogs& dialogs,
           QWidget* parent = nullptr, hk::StartUpTrace* trace = nullptr)
        : TForm1(hk::StorePlaces::portable(programFolder), clock, dialogs, parent, trace) {}
    ~TForm1() override;

    hk::StoreComponents& store() { return *store_; }
    hk::DataSources& sources() { return *sources_; }
    QTabWidget& PageControl1() { return *pageControl_; }
    hk::InputPage& tabInput() { return *tabInput_; }
    hk::WalkRecordPage& tabWalkRecord() { return *tabWalkRecord_; }
    hk::RailroadPage& tabRailroad() { return *tabRailroad_; }
    hk::RunLogPage& tabRunLog() { return *tabRunLog_; }
    hk::UserGuidePage& tabUserGuide() { return *tabUserGuide_; }

    // The home-page link opens its address through this; tests replace it.
    void setUrlOpener(std::function<void(const QUrl&)> opener) { urlOpener_ = std::move(opener); }
    // SaveDialog1 of the CSV export; tests give one that answers by itself.
    void setSaveDialog(std::unique_ptr<hk::SaveFileDialog> dialog);
    hk::WalkReport& walkReport() { return *walkReport_; }

    void FormCreate();
    // Start-up found the store in use by another program and ended the run: the
    // window is not to be shown.
    bool endedAtStartUp() const { return endedAtStartUp_; }
    // The store's whole check beside the window: none when start-up ended before it.
    const hk::StoreWatch* storeWatch() const { return storeWatch_.get(); }
    void MonthCalendar1Click();
    void btnWalkRecordClick();
    void btnNextChallengeClick();
    void btnPinfoUpdateClick();
    void btnPinfoRegiClick();
    void Button11Click();
    void Button12Click();
    void Button26Click();
    void RecordRunEnd();
    void Label112Click(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void buildSubsystems();
    void connectHandlers();
    void connectClick(QObject* button, void (TForm1::*handler)());
    // The one place where a handler's failure is shown: the error box, then the
    // window goes on.
    // Opens left waiting are finished before the handler, and after it once the
    // window has painted.
    void runGuarded(const std::function<void()>& handler);
    // Whether a control of the page shows a data set whose open is waiting.
    static bool showsWaitingOpen(const QWidget& page);
    void startUp();
    void showingFailures(const std::function<void()>& step);
    // Runs a read of waiting views; damage that the store's check tells of goes untold here.
    void readingDamageTold(const std::function<void()>& read);
    void traceStep(const QString& step);
    void traceDataSetOpens();

    const hk::StorePlaces places_;
    const hk::Clock& clock_;
    hk::Dialogs& dialogs_;
    std::function<void(const QUrl&)> urlOpener_;
    bool endedAtStartUp_ = false;
    std::unique_ptr<hk::StoreLock> storeLock_;
    std::unique_ptr<hk::StoreWatch> storeWatch_;
    hk::StartUpTrace* trace_;

    std::unique_ptr<hk::StoreComponents> store_;
    std::unique_ptr<hk::DataSources> sources_;

    QTabWidget* pageControl_ = nullptr;
    hk::InputPage* tabInput_ = nullptr;
    hk::WalkRecordPage* tabWalkRecord_ = nullptr;
    hk::RailroadPage* tabRailroad_ = nullptr;
    hk::RunLogPage* tabRunLog_ = nullptr;
    hk::UserGuidePage* tabUserGuide_ = nullptr;
    hk::DayChoice* dayChoice_ = nullptr; // owned by the calendar

    std::unique_ptr<hk::ViewRefresh> viewRefresh_;
    std::unique_ptr<hk::DaySelection> daySelection_;
    std::unique_ptr<hk::RouteProgress> routeProgress_;
    std::unique_ptr<hk::WalkRegistration> walkRegistration_;
    std::unique_ptr<hk::NextChallenge> nextChallenge_;
    std::unique_ptr<hk::BasicData> basicData_;
    std::unique_ptr<hk::RunLog> runLog_;
    std::unique_ptr<hk::WaitingOpens> waitingOpens_;
    std::unique_ptr<hk::SaveFileDialog> saveDialog_;
    std::unique_ptr<hk::QtReportWindows> reportWindows_;
    std::unique_ptr<hk::WalkReport> walkReport_;
};
