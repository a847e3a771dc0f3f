// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the window over a demo diary and saves a screenshot of each page, as the
// screen shows it. Run under Xvfb by scripts/screenshots.sh.

#include "app/pages/input_page.h"
#include "app/tform1.h"
#include "controls/dialogs.h"
#include "tests/support/fixed_clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Fills a temporary copy of the supplied store by working the input page as a user would, then
// opens a second window over the same folder and takes its pictures. A fixed clock stands in for
// the real one in both, so the times do not depend on when the program runs. The first window is
// gone before the second is made.
const char* const kPageFiles[] = {"01-input",       "02-history",    "03-route", "04-step-charts",
                                  "05-rate-charts", "06-bmi-charts", "07-best",  "08-worst",
                                  "09-challenges",  "10-run-log",    "11-guide"};

void registerDemoDays(TForm1& form, hk::test::FixedClock& clock) {
    hk::InputPage& in = form.tabInput();
    const QDate first(2026, 9, 1);
    const QDate last(2026, 12, 14);
    int n = 0;
    // n counts the skipped days too, so the values below depend on the date alone.
    for (QDate day = first; day <= last; day = day.addDays(1), ++n) {
        if (n % 9 == 4)
            continue; // a day without a walk now and then
        // The minutes run from 10 to 49: n = 45 gives 21:15:45.
        clock.set(hk::encodeDateTime({day.year(), day.month(), day.day()}, {21, 10 + n % 40, n % 60, 0}));
        in.MonthCalendar1->setSelectedDate(day);
        // setSelectedDate does not emit clicked, so the signal is sent by hand as a click would.
        emit in.MonthCalendar1->clicked(day);
        // Stays within 6000 to 14999 steps: n = 1 gives 8731, n = 5 gives 10655.
        in.edtRFootstep->setText(QString::number(6000 + (n * 2731) % 9000));
        in.edtRWeight->setText(QString::number(66.0 - n * 0.03 + (n % 5) * 0.2, 'f', 1));
        in.edtRBFP->setText(QString::number(24.0 - n * 0.02 + (n % 3) * 0.3, 'f', 1));
        in.edtRDiary->setText(n % 4 == 0   ? QStringLiteral("川沿いを散歩")
                              : n % 4 == 2 ? QStringLiteral("雨、駅まで往復")
                              : n % 8 == 1 ? QStringLiteral("公園でおにぎり🍙👣")
                                           : QString());
        in.btnWalkRecord->click();
        // Goes on to the next challenge whenever the page allows it after a day is recorded.
        if (in.btnNextChallenge->isEnabled())
            in.btnNextChallenge->click();
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Set before any window is made, as widgets take the default locale when they are created.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString outFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(outFolder);

    QTemporaryDir folder;
    QFile::copy(QStringLiteral(HK_SUPPLIED_STORE_PATH), folder.filePath(QStringLiteral("kztorvan.nx1")));
    // A copy takes over the permissions of its source, which may be read-only, and the demo has to
    // write to it.
    QFile::setPermissions(folder.filePath(QStringLiteral("kztorvan.nx1")),
                          QFile::ReadOwner | QFile::WriteOwner);

    hk::test::FixedClock clock = hk::test::FixedClock::at(2026, 12, 15, 8, 30, 0);
    hk::MessageBoxDialogs dialogs;
    {
        TForm1 demo(folder.path(), clock, dialogs);
        registerDemoDays(demo, clock);
        clock.set(hk::encodeDateTime({2026, 12, 15}, {8, 54, 17, 0}));
        demo.RecordRunEnd(); // a run ended through its exit button
    }
    clock = hk::test::FixedClock::at(2026, 12, 15, 8, 30, 0);
    TForm1 form(folder.path(), clock, dialogs);
    form.show();
    QTest::qWait(500);
    // The page number picks the file name, so kPageFiles must follow the order of the tabs and
    // have a name for each.
    for (int page = 0; page < form.PageControl1().count(); ++page) {
        form.PageControl1().setCurrentIndex(page);
        QTest::qWait(300);
        // Takes what is on the screen, hence the wait above for the page to be painted.
        const QPixmap shot = form.screen()->grabWindow(form.winId());
        const QString path =
            QStringLiteral("%1/%2.png").arg(outFolder, QString::fromLatin1(kPageFiles[page]));
        if (!shot.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
