// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/diary_commands.h"
#include "app/qt_japanese.h"
#include "app/single_window.h"
#include "app/store_location.h"
#include "app/tform1.h"
#include "controls/dialogs.h"
#include "values/clock.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QProcessEnvironment>
#include <cstdio>

namespace {

// Starts the program with only as much of Qt as the chosen action needs. main parses the arguments
// first and answers help, version and bad usage with a plain print. The window gets a QApplication
// in runWindow, while the diary commands get a core application in runCommand. Both make their
// application object before they call placesFor, and both give back the exit status.
void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    // Flushed at once, so that stdout's text is out before stderr's when both lead to the same
    // terminal.
    std::fflush(stream);
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Needs the application object: the program's folder comes from it.
hk::StorePlaces placesFor(const hk::CommandLine& commandLine) {
    const hk::StorePlaces places = hk::StorePlaces::ofProgram(QCoreApplication::applicationDirPath(),
                                                              QProcessEnvironment::systemEnvironment());
    // Empty can only mean that --diary was not given, because parseCommandLine refuses an empty
    // value.
    return commandLine.diaryFolder.isEmpty() ? places : places.withDiaryFolder(commandLine.diaryFolder);
}

// No display: only the core application.
int runCommand(int argc, char** argv, const hk::CommandLine& commandLine) {
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hokomichi"));
    const hk::SystemClock clock;
    const hk::CommandResult result = hk::runDiaryCommand(commandLine, placesFor(commandLine), clock);
    print(stdout, result.out);
    print(stderr, result.err);
    return result.status;
}

int runWindow(int argc, char** argv, const hk::CommandLine& commandLine) {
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

    const hk::StorePlaces places = placesFor(commandLine);
    const QString socket =
        hk::handoverSocketOf(hk::storeFolderOf(places), QProcessEnvironment::systemEnvironment());
    // Asked before the form is made, since the form opens the diary that the running window
    // already holds. A second start so ends with status 0.
    if (hk::handOverToRunningWindow(socket))
        return hk::kExitDone;

    hk::SystemClock clock;
    hk::MessageBoxDialogs dialogs;
    TForm1 form(places, clock, dialogs);
    // Leaves before the form is shown and before the event loop starts.
    if (form.endedAtStartUp())
        return hk::kExitFailed;
    // Declared after the form and so destroyed before it: no handover can reach a form that is
    // gone.
    const hk::WindowHandover handover(form, socket); // this run holds the store's lock
    // The form needs the dialogs in its constructor, so they are made first and learn their owner
    // only now.
    dialogs.setOwner(&form);
    form.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    const hk::ParsedCommandLine parsed = hk::parseCommandLine(argumentsOf(argc, argv));
    if (parsed.error) {
        print(stderr, *parsed.error);
        return hk::kExitUsage;
    }
    switch (parsed.commandLine.action) {
    case hk::CommandLine::Action::Help:
        print(stdout, hk::helpText());
        return hk::kExitDone;
    case hk::CommandLine::Action::Version:
        print(stdout, hk::versionText());
        return hk::kExitDone;
    case hk::CommandLine::Action::Window:
        return runWindow(argc, argv, parsed.commandLine);
    // The actions that work on the diary without a window. An action added to the enum also lands
    // here, where runDiaryCommand has to know it.
    default:
        return runCommand(argc, argv, parsed.commandLine);
    }
}
