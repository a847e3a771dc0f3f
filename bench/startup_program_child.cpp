// SPDX-License-Identifier: GPL-3.0-or-later
// The program as app/main.cpp starts it, over the store in the folder given as
// the first argument (as the program in the build tree finds its store beside
// it); it prints a line at each step of its start-up, at its window's first
// paint and when the views left for after it are read, and ends.

#include "app/qt_japanese.h"
#include "app/start_up_trace.h"
#include "app/tform1.h"
#include "bench/startup_first_paint.h"
#include "controls/dialogs.h"
#include "store/store_components.h"
#include "values/clock.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

namespace {

class PrintedTrace final : public hk::StartUpTrace {
public:
    void reached(const QString& step) override { hk::bench::printPhase(step.toUtf8().constData()); }
};

} // namespace

int main(int argc, char** argv) {
    hk::bench::printPhase("main");
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM-FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hokomichi"));
    QGuiApplication::setDesktopFileName(QStringLiteral("hokomichi"));
    QIcon icon;
    for (const int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/hokomichi/icon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    hk::installQtJapanese(application);
    hk::bench::printPhase("application");

    hk::SystemClock clock;
    hk::MessageBoxDialogs dialogs;
    PrintedTrace trace;
    TForm1 form(folder, clock, dialogs, nullptr, &trace);
    dialogs.setOwner(&form);
    hk::bench::printPhase("window");
    hk::Database& database = form.store().nxDatabase1;
    new hk::bench::FirstPaintReporter(&form, [&database] { return !database.hasWaitingOpens(); });
    form.show();
    hk::bench::printPhase("shown");
    return QApplication::exec();
}
