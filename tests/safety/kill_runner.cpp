// SPDX-License-Identifier: GPL-3.0-or-later
#include "kill_runner.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <stdexcept>
#include <sys/statvfs.h>
#include <unistd.h>

namespace hk::test {

// Drives a child process that outlives the single runs: a request line goes to its standard input,
// and the run's lines come back until one that begins with "end ". A paced run goes through begin,
// then send and nextLine, then finish; run joins begin and finish. current_ and ended_ describe
// just one run at a time, so a run must be read to its end before the next begin, which would
// otherwise take a leftover line for its answer.
QString killScratchFolder() {
    constexpr unsigned long long kRoomNeeded = 256ull << 20;
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    struct statvfs disk {};
    if (shm.isDir() && shm.isWritable() && ::statvfs("/dev/shm", &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize >= kRoomNeeded)
        return shm.absoluteFilePath();
    return QString();
}

KillRunner::KillRunner(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    server_.setProcessEnvironment(environment);
    server_.start(QStringLiteral(HK_KILL_CHILD_PATH), {folder});
    // Waiting for "serving" here means the first line that begin reads is the answer to its own
    // request.
    if (!server_.waitForStarted() || readLine() != QLatin1String("serving"))
        throw std::runtime_error("the kill child did not start: " +
                                 server_.readAllStandardError().toStdString());
}

KillRunner::~KillRunner() {
    // The closed channel gives the child an end of input, its cue to leave. After ten seconds it
    // is killed, and the last wait collects it before the QProcess is destroyed.
    server_.closeWriteChannel();
    if (!server_.waitForFinished(10000))
        server_.kill();
    server_.waitForFinished();
}

QString KillRunner::readLine() {
    while (!server_.canReadLine()) {
        // A dead child with nothing left to read will never complete a line, so the wait ends with
        // a null text.
        if (server_.state() != QProcess::Running && server_.bytesAvailable() == 0)
            return QString();
        server_.waitForReadyRead(1000);
    }
    QString line = QString::fromUtf8(server_.readLine());
    line.chop(1);
    return line;
}

qint64 KillRunner::begin(int firstDay, const QStringList& steps) {
    current_ = Run{};
    ended_ = false;
    send(QStringLiteral("run %1 %2").arg(firstDay).arg(steps.join(u' ')));
    const QString first = readLine();
    if (!first.startsWith(QLatin1String("pid ")))
        throw std::runtime_error("no run: " + first.toStdString() +
                                 server_.readAllStandardError().toStdString());
    return first.mid(4).toLongLong();
}

void KillRunner::send(const QString& line) {
    server_.write((line + u'\n').toUtf8());
    server_.waitForBytesWritten();
}

QString KillRunner::nextLine() {
    if (ended_)
        return QString();
    QString line = readLine();
    if (line.isEmpty() && server_.state() != QProcess::Running) {
        ended_ = true;
        current_.fault = QStringLiteral("the kill child itself ended");
        return QString();
    }
    if (line.startsWith(QLatin1String("end "))) {
        ended_ = true;
        current_.killed = line == QLatin1String("end killed");
        // "end exit 3" gives exit code 3 from the text after its ninth character. "end killed"
        // sets killed alone, and any other ending is kept whole as the fault.
        if (line.startsWith(QLatin1String("end exit ")))
            current_.exitCode = line.mid(9).toInt();
        else if (!current_.killed)
            current_.fault = line;
        current_.errors = QString::fromUtf8(server_.readAllStandardError());
        if (current_.exitCode != 0)
            current_.fault =
                QStringLiteral("the run ended with %1: %2").arg(current_.exitCode).arg(current_.errors);
        return QString();
    }
    current_.lines << line;
    return line;
}

void KillRunner::kill(qint64 pid) {
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

KillRunner::Run KillRunner::finish() {
    // Reads what the caller left unread, so the result holds all lines. After the end, nextLine
    // returns at once and the same result comes back.
    while (!nextLine().isEmpty()) {
    }
    return current_;
}

KillRunner::Run KillRunner::run(int firstDay, const QStringList& steps) {
    begin(firstDay, steps);
    return finish();
}

} // namespace hk::test
