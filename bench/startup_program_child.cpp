// The program as app/main.cpp starts it, over the store in the folder given as
// the first argument; it prints a line at its window's first paint and ends.

#include "app/tform1.h"
#include "bench/startup_first_paint.h"
#include "controls/dialogs.h"
#include "values/clock.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    hk::bench::printPhase("main");
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM-FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hokomichi"));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    hk::bench::printPhase("application");

    hk::SystemClock clock;
    hk::MessageBoxDialogs dialogs;
    TForm1 form(folder, clock, dialogs);
    dialogs.setOwner(&form);
    hk::bench::printPhase("window");
    new hk::bench::FirstPaintReporter(&form);
    form.show();
    hk::bench::printPhase("shown");
    return QApplication::exec();
}
