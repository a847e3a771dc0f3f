// SPDX-License-Identifier: GPL-3.0-or-later
// A key typed during the refresh after a registration, to the frame that shows
// it, over a hundred thousand days (about 274 years), whole processes: the
// program is started as a child over the store, and once it is idle it
// registers the day as the register button does, then a key is typed into the
// diary a given time after the click. The time from the key to the end of the
// paint that shows it is the figure, against the 50 ms a user does not notice;
// then every page is shown, and the process's peak memory is the second figure,
// against the store file's size.
// Keys that fall in the handler itself or after the refresh are told apart and
// not counted. The children draw on xcb when a display (Xvfb) is there, else
// offscreen.

#include "app/pages/input_page.h"
#include "app/qt_japanese.h"
#include "app/tform1.h"
#include "bench/bench_window.h"
#include "bench/daily_store.h"
#include "bench/ratio_reporter.h"
#include "store/database.h"
#include "store/store_components.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hk::bench {
namespace {

constexpr int kDays = 100000;
constexpr double kGoalMs = 50;
constexpr int kLaunches = 3;
// After the click, in ms: the 150 ms among them.
constexpr int kKeyOffsetsMs[] = {60, 100, 150, 200, 300, 450, 600, 800};
const QDate kLastDay(2024, 12, 31);

// Tells when the processing of each window's update request (its paint and the
// flush of its frame) has ended.
class FramedApplication : public QApplication {
public:
    using QApplication::QApplication;
    std::function<void()> frameEnded;

    bool notify(QObject* receiver, QEvent* event) override {
        const bool update = event->type() == QEvent::UpdateRequest;
        const bool result = QApplication::notify(receiver, event);
        if (update && frameEnded)
            frameEnded();
        return result;
    }
};

// The child: a key and its frame.
class KeyProbe : public QObject {
public:
    KeyProbe(QLineEdit& edit, FramedApplication& application) : edit_(edit), application_(application) {
        edit_.installEventFilter(this);
        application_.frameEnded = [this] {
            if (painted_)
                report();
        };
    }
    ~KeyProbe() override { application_.frameEnded = nullptr; }
    KeyProbe(const KeyProbe&) = delete;
    KeyProbe& operator=(const KeyProbe&) = delete;

    // Types 'k' into the edit at due (on the timer's clock) and calls done with the
    // ms from due to the end of the paint that shows it.
    void typeAt(qint64 dueMs, const QElapsedTimer& clock, std::function<void(double)> done) {
        done_ = std::move(done);
        clock_ = &clock;
        dueMs_ = dueMs;
        QTimer::singleShot(std::max<qint64>(0, dueMs - clock.elapsed()), Qt::PreciseTimer, this, [this] {
            typed_ = edit_.text() + u'k';
            posted_ = true;
            QCoreApplication::postEvent(&edit_,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k"));
            QCoreApplication::postEvent(&edit_,
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, "k"));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &edit_ && event->type() == QEvent::Paint && posted_ && edit_.text() == typed_) {
            posted_ = false;
            // The frame is out when the update request that painted the key ends. A
            // queued call would come only after whatever the event loop runs first
            // (the next part of a reading); it stays for a paint outside an update.
            painted_ = true;
            QMetaObject::invokeMethod(
                this, [this] { report(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report() {
        painted_ = false;
        if (!done_)
            return;
        const auto done = std::move(done_);
        done_ = nullptr;
        done(static_cast<double>(clock_->nsecsElapsed()) / 1e6 - static_cast<double>(dueMs_));
    }

    QLineEdit& edit_;
    FramedApplication& application_;
    std::function<void(double)> done_;
    const QElapsedTimer* clock_ = nullptr;
    qint64 dueMs_ = 0;
    QString typed_;
    bool posted_ = false;
    bool painted_ = false;
};

int runChild(int argc, char** argv, const QString& folder) {
    FramedApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    installQtJapanese(application);
    const test::FixedClock clock = eveningOf(kLastDay);
    test::RecordingDialogs dialogs;
    TForm1 form(folder, clock, dialogs);
    form.show();
    Database& database = form.store().nxDatabase1;
    InputPage& input = form.tabInput();
    KeyProbe probe(*input.edtRDiary, application);
    QElapsedTimer since;
    std::size_t round = 0;
    int page = 0;
    int steps = 7000;

    std::function<void()> next;
    const auto whenIdle = [&](const std::function<void()>& then) {
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [&database, then, poll] {
            if (database.hasWaitingOpens())
                QTimer::singleShot(5, *poll);
            else
                QTimer::singleShot(50, then); // and what the last reading painted
        };
        QTimer::singleShot(0, *poll);
    };
    next = [&] {
        if (round == std::size(kKeyOffsetsMs)) {
            // Then every page in turn, each with what it shows read and painted.
            if (page < form.PageControl1().count()) {
                form.PageControl1().setCurrentIndex(page++);
                whenIdle(next);
                return;
            }
            std::printf("peak %ld\n", residentMemory().peakKb);
            std::printf("errors %d\n", int(dialogs.shown().size()));
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        const int offset = kKeyOffsetsMs[round++];
        input.edtRDiary->setFocus();
        input.edtRDiary->clear();
        input.edtRFootstep->setText(QString::number(steps += 611));
        since.start();
        probe.typeAt(offset, since, [&, offset](double ms) {
            std::printf("key %d %.2f %s\n", offset, ms, "after");
            std::fflush(stdout);
            whenIdle(next);
        });
        input.btnWalkRecord->click();
        const double handlerMs = static_cast<double>(since.nsecsElapsed()) / 1e6;
        std::printf("handler %.2f\n", handlerMs);
        // When the refresh after the handler ends, on the clock of the key.
        auto refresh = std::make_shared<std::function<void()>>();
        *refresh = [&database, &since, refresh] {
            if (database.hasWaitingOpens()) {
                QTimer::singleShot(1, Qt::PreciseTimer, *refresh);
                return;
            }
            std::printf("refreshed %.2f\n", static_cast<double>(since.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
        };
        QTimer::singleShot(0, *refresh);
    };
    whenIdle(next);
    return QApplication::exec();
}

struct Key {
    int offsetMs;
    double latencyMs;
    bool duringRefresh;
};

// One child's keys, each told apart by where it fell: in the handler, during the
// refresh or after it.
bool launchChild(const QString& self, const QString& folder, std::vector<Key>& keys,
                 std::vector<double>& peaksMb) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QStringLiteral("--child"), folder});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::printf("child failed\n");
        return false;
    }
    double handler = 0;
    std::vector<std::pair<int, double>> typed;
    std::vector<double> refreshed;
    std::vector<double> handlers;
    bool ok = false;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts[0] == "handler")
            handlers.push_back(handler = parts[1].toDouble());
        else if (parts[0] == "key" && parts.size() >= 3)
            typed.emplace_back(parts[1].toInt(), parts[2].toDouble());
        else if (parts[0] == "refreshed")
            refreshed.push_back(parts[1].toDouble());
        else if (parts[0] == "peak")
            peaksMb.push_back(parts[1].toDouble() / 1024.0);
        else if (parts[0] == "errors")
            ok = parts[1].toInt() == 0;
    }
    if (typed.size() != handlers.size() || refreshed.size() != handlers.size())
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto& [offset, latency] = typed[i];
        const bool during = offset >= handlers[i] && offset < refreshed[i];
        keys.push_back({offset, latency, during});
        std::printf(
            "key %d ms after the click (handler %.0f ms, refresh until %.0f ms): %.1f ms to its frame%s\n",
            offset, handlers[i], refreshed[i], latency,
            during                 ? ""
            : offset < handlers[i] ? " (in the handler)"
                                   : " (after the refresh)");
    }
    std::fflush(stdout);
    return ok;
}

int runParent(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const char* display = std::getenv("DISPLAY");
    const char* platform = display && *display ? "xcb" : "offscreen";
    qputenv("QT_QPA_PLATFORM", platform);
    QTemporaryDir folder;
    const DailyStore store = makeDailyStore(folder.path(), kDays, kLastDay);
    std::printf("store: %d walk records, %.1f MB; children on %s, LANG=%s\n", store.records,
                QFileInfo(store.storePath).size() / 1048576.0, platform, qgetenv("LANG").constData());
    std::fflush(stdout);
    std::vector<Key> keys;
    std::vector<double> peaksMb;
    bool ok = true;
    for (int launch = 0; launch < kLaunches; ++launch)
        ok = launchChild(QCoreApplication::applicationFilePath(), folder.path(), keys, peaksMb) && ok;
    std::vector<double> during;
    for (const Key& key : keys) {
        if (key.duringRefresh)
            during.push_back(key.latencyMs);
    }
    std::sort(during.begin(), during.end());
    ok = ok && !during.empty();
    if (ok)
        std::printf(
            "%zu keys during the refresh: median %.1f ms, worst %.1f ms to their frame (goal %.0f ms)\n",
            during.size(), during[during.size() / 2], during.back(), kGoalMs);
    printRatio("input-during-refresh/50ms", ok, ok ? during.back() / kGoalMs : 0,
               "a child failed or no key fell in the refresh");
    // The memory of the whole process after the registrations and a visit to every
    // page, against the file it shows.
    const double storeMb = static_cast<double>(QFileInfo(store.storePath).size()) / 1048576.0;
    std::sort(peaksMb.begin(), peaksMb.end());
    const bool peaked = ok && !peaksMb.empty();
    if (peaked)
        std::printf("peak resident memory %.1f MB (median of %zu), store file %.1f MB\n",
                    peaksMb[peaksMb.size() / 2], peaksMb.size(), storeMb);
    printRatio("peak-memory/store", peaked, peaked ? peaksMb[peaksMb.size() / 2] / storeMb : 0);
    return ok ? 0 : 1;
}

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--child")
        return hk::bench::runChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    return hk::bench::runParent(argc, argv);
}
