// Registers days through the window in a loop until it is killed, and reports
// each registration once it has returned: "stored <daykey> <steps>".
//   registration_child <folder> <first day index>

#include "app/pages/input_page.h"
#include "app/tform1.h"
#include "controls/dialogs.h"
#include "registration_plan.h"
#include "values/clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace {

// Plays a user at the main window: main builds the form, prints "ready", then picks a day, fills
// in the input page and clicks the register button, pass after pass, with no end of its own.
// Dialogs raised through StderrDialogs are printed to standard error and leave shownAny set; main
// reads that flag once the form is built and after each click, and ends with 3 or 4. Output is
// flushed line by line, so a kill cannot lose a line already reported.
class StderrDialogs final : public hk::Dialogs {
public:
    void showError(const QString& message) override { report("error", message); }
    void showMessage(const QString& message) override { report("message", message); }
    bool shownAny = false;

private:
    void report(const char* kind, const QString& message) {
        std::fprintf(stderr, "%s: %s\n", kind, message.toUtf8().constData());
        std::fflush(stderr);
        shownAny = true;
    }
};

void selectDay(hk::InputPage& input, const QDate& day) {
    input.MonthCalendar1->setSelectedDate(day);
    // Setting the date from code does not emit clicked, so the signal is sent by hand, as a mouse
    // click would.
    emit input.MonthCalendar1->clicked(day);
}

void type(hk::InputPage& input, const hk::test::PlannedEntry& entry) {
    input.edtRFootstep->setText(QString::number(entry.steps));
    input.edtRWeight->setText(entry.weight);
    input.edtRBFP->setText(entry.bodyFat);
    input.edtRDiary->setText(entry.diary);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <first day index>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Text that is no number becomes 0, which starts the plan at 2001-01-01.
    const int firstDay = std::atoi(argv[2]);

    hk::SystemClock clock;
    StderrDialogs dialogs;
    TForm1 form(folder, clock, dialogs);
    if (dialogs.shownAny)
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);

    hk::InputPage& input = form.tabInput();
    for (int day = firstDay;; ++day) {
        selectDay(input, hk::test::plannedEntry(day, 0).day);
        for (int pass = 0; pass < hk::test::kPassesPerDay; ++pass) {
            const hk::test::PlannedEntry entry = hk::test::plannedEntry(day, pass);
            type(input, entry);
            input.btnWalkRecord->click();
            if (dialogs.shownAny)
                return 4;
            // Index 1 prints "stored 20010102 10919" for the insert and "stored 20010102 11030"
            // for the update.
            std::printf("stored %d %d\n", hk::test::dayKeyOf(entry.day), entry.steps);
            std::fflush(stdout);
        }
    }
}
