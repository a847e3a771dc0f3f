#include "app/tform1.h"
#include "controls/dialogs.h"
#include "values/clock.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hokomichi"));
    // Japanese month and day names in the calendar, whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    hk::SystemClock clock;
    hk::MessageBoxDialogs dialogs;
    TForm1 form(QCoreApplication::applicationDirPath(), clock, dialogs);
    dialogs.setOwner(&form);
    form.show();
    return QApplication::exec();
}
