// SPDX-License-Identifier: GPL-3.0-or-later
// The program under the kill tests. It starts Qt once, then runs the program once
// for each request in a process of its own (fork), so that a kill costs a start-up
// of the window and not of the whole toolkit:
//   kill_child <folder>
// Requests on standard input, one a line:
//   run <first day index> <step>...
// Steps, each optionally armed with @n (the step dies at its n-th file-changing call)
// or @n:<file name> (counting only calls on files of that name):
//   startup            the window's start-up (always first; armed or not)
//   register           the next planned registration of registration_plan.h
//   profile:<name>     a profile registration with that name
//   next               the next challenge
//   export:<path>      the CSV export into that path
//   paced              then one registration for each "go" line read, until "stop"
// Lines out: "serving" once, then per run "pid <n>", "ready calls=<n>", per step "begin register <day key>
// <pass>" then "stored <day key> <steps> calls=<n>", or "begin <step>" then "done <step> calls=<n>", and when
// the run's process has ended "end killed" or "end exit <code>". A box the window shows ends the run (its
// text on standard error, exit code 3).

#include "app/pages/input_page.h"
#include "app/pages/walk_record_page.h"
#include "app/read_only_run.h"
#include "app/tform1.h"
#include "controls/db_edit.h"
#include "controls/dialogs.h"
#include "kill_switch.h"
#include "registration_plan.h"
#include "tests/support/scripted_save_dialog.h"
#include "values/clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace kill_switch = hk::test::kill_switch;

class StderrDialogs final : public hk::Dialogs {
public:
    explicit StderrDialogs(bool endOnBox) : endOnBox_(endOnBox) {}
    void showError(const QString& message) override { report("error", message); }
    void showMessage(const QString& message) override { report("message", message); }

private:
    void report(const char* kind, const QString& message) const {
        std::fprintf(stderr, "%s: %s\n", kind, message.toUtf8().constData());
        std::fflush(stderr);
        if (endOnBox_)
            _exit(3);
    }
    bool endOnBox_;
};

void say(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    (void)!::write(STDOUT_FILENO, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Unbuffered, so that nothing read ahead is copied into a forked run.
bool readLine(QString& line) {
    QByteArray bytes;
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n <= 0)
            return !bytes.isEmpty() && (line = QString::fromUtf8(bytes), true);
        if (c == '\n')
            break;
        bytes.append(c);
    }
    line = QString::fromUtf8(bytes);
    return true;
}

QString calls() {
    return QStringLiteral("calls=%1").arg(kill_switch::counted());
}

struct Step {
    QString name;
    QString argument;
    long long killAt = 0;
    QByteArray onlyFile;
};

Step parseStep(const QString& word) {
    Step step;
    QString body = word;
    const qsizetype at = word.indexOf(u'@');
    if (at >= 0) {
        body = word.left(at);
        const QStringList arming = word.mid(at + 1).split(u':');
        step.killAt = arming.value(0).toLongLong();
        step.onlyFile = arming.value(1).toLocal8Bit();
    }
    const qsizetype colon = body.indexOf(u':');
    step.name = colon < 0 ? body : body.left(colon);
    step.argument = colon < 0 ? QString() : body.mid(colon + 1);
    return step;
}

void arm(const Step& step) {
    kill_switch::arm(step.killAt, step.onlyFile.isEmpty() ? nullptr : step.onlyFile.constData());
}

// The registrations of registration_plan.h in turn: a day's first, then its second.
class Registrations {
public:
    explicit Registrations(int firstDay) : day_(firstDay) {}

    void next(hk::InputPage& input) {
        const hk::test::PlannedEntry entry = hk::test::plannedEntry(day_, pass_);
        const int dayKey = hk::test::dayKeyOf(entry.day);
        say(QStringLiteral("begin register %1 %2").arg(dayKey).arg(pass_));
        if (pass_ == 0) {
            input.MonthCalendar1->setSelectedDate(entry.day);
            emit input.MonthCalendar1->clicked(entry.day);
        }
        input.edtRFootstep->setText(QString::number(entry.steps));
        input.edtRWeight->setText(entry.weight);
        input.edtRBFP->setText(entry.bodyFat);
        input.edtRDiary->setText(entry.diary);
        input.btnWalkRecord->click();
        say(QStringLiteral("stored %1 %2 %3").arg(dayKey).arg(entry.steps).arg(calls()));
        if (++pass_ == hk::test::kPassesPerDay) {
            pass_ = 0;
            ++day_;
        }
    }

private:
    int day_;
    int pass_ = 0;
};

[[noreturn]] void runProgram(const QString& folder, const QStringList& words) {
    say(QStringLiteral("pid %1").arg(::getpid()));
    StderrDialogs dialogs(true);
    hk::SystemClock clock;
    std::vector<Step> steps;
    for (qsizetype i = 2; i < words.size(); ++i)
        steps.push_back(parseStep(words[i]));
    const bool armedStartUp = !steps.empty() && steps.front().name == u"startup";
    kill_switch::arm(armedStartUp ? steps.front().killAt : 0);
    TForm1 form(folder, clock, dialogs);
    // The store's whole check and the day's copy beside the window end the start-up.
    while (form.storeWatch() && !form.storeWatch()->isDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    say(QStringLiteral("ready ") + calls());
    hk::InputPage& input = form.tabInput();
    Registrations registrations(words.value(1).toInt());
    for (const Step& step : steps) {
        if (step.name == u"startup")
            continue;
        arm(step);
        if (step.name == u"register") {
            registrations.next(input);
        } else if (step.name == u"paced") {
            kill_switch::arm(0);
            QString line;
            while (readLine(line) && line == u"go")
                registrations.next(input);
        } else {
            say(QStringLiteral("begin ") + step.name);
            if (step.name == u"profile") {
                input.btnPinfoUpdate->click();
                input.dbeName->setText(step.argument);
                input.btnPinfoRegi->click();
            } else if (step.name == u"next") {
                emit input.btnNextChallenge->clicked();
            } else if (step.name == u"export") {
                form.setSaveDialog(std::make_unique<hk::test::ScriptedSaveDialog>(step.argument));
                form.tabWalkRecord().Button11->click();
            } else {
                std::fprintf(stderr, "unknown step: %s\n", step.name.toUtf8().constData());
                _exit(2);
            }
            say(QStringLiteral("done %1 %2").arg(step.name, calls()));
        }
    }
    _exit(0);
}

// Everything that the first window of a process loads once (fonts, styles) is loaded
// here, over a copy of the store that nobody watches.
void warmUp(const QString& folder) {
    QTemporaryDir scratch;
    QFile::copy(QDir(folder).filePath(QStringLiteral("kztorvan.nx1")),
                QDir(scratch.path()).filePath(QStringLiteral("kztorvan.nx1")));
    StderrDialogs dialogs(false);
    hk::SystemClock clock;
    TForm1 form(scratch.path(), clock, dialogs);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    warmUp(folder);
    const QByteArray watched = folder.toLocal8Bit();
    kill_switch::watch(watched.constData());
    say(QStringLiteral("serving"));

    QString line;
    while (readLine(line)) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) != u"run") {
            std::fprintf(stderr, "unknown request: %s\n", line.toUtf8().constData());
            return 2;
        }
        // The toolkit runs on this one thread only, so the copy of the process is whole.
        const pid_t pid = ::fork();
        if (pid < 0)
            return 4;
        if (pid == 0)
            runProgram(folder, words);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status))
            say(WTERMSIG(status) == SIGKILL ? QStringLiteral("end killed")
                                            : QStringLiteral("end signal %1").arg(WTERMSIG(status)));
        else
            say(QStringLiteral("end exit %1").arg(WEXITSTATUS(status)));
    }
    return 0;
}
