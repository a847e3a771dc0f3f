// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace hk::test {

// A folder for stores under kill: a RAM disk when there is one with room. A kill
// leaves the page cache as it is, so syncs matter nothing here; on a RAM disk they
// cost nothing either, and the tests' pace is the program's own.
QString killScratchFolder();

// The kill child (kill_child.cpp) serving runs of the program over the store in one
// folder. Each run is one process; it ends by itself or is killed.
class KillRunner {
public:
    explicit KillRunner(const QString& folder);
    ~KillRunner();

    struct Run {
        QStringList lines; // whole lines only, "pid" and "end" left out
        bool killed = false;
        int exitCode = 0;
        QString errors; // what the run wrote on standard error
        QString fault;  // set when the run did not behave: it went on after a box, did not end ...
    };
    // One run through its end: "run <first day> <steps...>".
    Run run(int firstDay, const QStringList& steps);

    // A run driven line by line (the "paced" step): start it, then send and read.
    qint64 begin(int firstDay, const QStringList& steps);
    void send(const QString& line);
    // The next line of the run; empty once it has ended (then finish() tells how).
    QString nextLine();
    void kill(qint64 pid);
    Run finish();

private:
    QString readLine();

    QProcess server_;
    Run current_;
    bool ended_ = true;
};

} // namespace hk::test
