#include "app/qt_japanese.h"
#include "app/store_location.h"
#include "app/tform1.h"
#include "controls/dialogs.h"
#include "values/clock.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QProcessEnvironment>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hokomichi"));
    QGuiApplication::setDesktopFileName(QStringLiteral("hokomichi"));
    QIcon icon;
    for (const int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/hokomichi/icon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    // Japanese month and day names in the calendar, whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    hk::installQtJapanese(application);

    hk::SystemClock clock;
    hk::MessageBoxDialogs dialogs;
    TForm1 form(hk::StorePlaces::ofProgram(QCoreApplication::applicationDirPath(),
                                           QProcessEnvironment::systemEnvironment()),
                clock, dialogs);
    if (form.endedAtStartUp())
        return 1;
    dialogs.setOwner(&form);
    form.show();
    return QApplication::exec();
}
