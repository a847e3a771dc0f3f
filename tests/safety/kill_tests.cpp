#include "core/derived_values.h"
#include "fault_support.h"
#include "registration_plan.h"
#include "store/sqlite_connection.h"
#include "tests/support/temp_store.h"
#include "values/text_forms.h"
#include "walk_audit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

namespace hk::test {
namespace {

int envOr(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// A store that a registration child works on, one child per trial, each killed
// with SIGKILL at a random moment: during its start-up, or between and inside
// its registrations.
class KillHarness {
public:
    explicit KillHarness(quint32 seed) : random_(seed) {}

    QString storePath() const { return store_.storePath(); }
    RegistrationLedger ledger;
    int killsDuringStartUp = 0;
    int cutOffWrites = 0; // kills that left a rollback journal behind

    // Runs one child; an empty text when it behaved, else what went wrong.
    QString runTrial() {
        const int firstDay = ledger.nextFirstDay();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(QStringLiteral(HK_REGISTRATION_CHILD_PATH), {store_.folder(), QString::number(firstDay)});
        if (!child.waitForStarted())
            return QStringLiteral("the child did not start: ") + child.errorString();

        // One trial in four ends inside the start-up (the check, the backup, the run log).
        const bool inStartUp = random_.bounded(4) == 0;
        if (inStartUp) {
            QThread::msleep(random_.bounded(startUpMs_ + 1));
        } else {
            QByteArray seen;
            while (!seen.contains("ready\n") && child.state() == QProcess::Running) {
                child.waitForReadyRead(20);
                seen = child.peek(child.bytesAvailable());
            }
            startUpMs_ = std::max<qint64>(startUpMs_ * 3 / 4 + clock.elapsed() / 4, 1);
            QThread::msleep(random_.bounded(100));
        }
        child.kill();
        child.waitForFinished();
        if (child.exitStatus() == QProcess::NormalExit)
            return QStringLiteral("the child ended by itself (%1): %2")
                .arg(child.exitCode())
                .arg(QString::fromUtf8(child.readAllStandardError()));
        cutOffWrites += QFile::exists(storePath() + "-journal") ? 1 : 0;

        // Only whole lines: what the child wrote completely before it died.
        QString out = QString::fromUtf8(child.readAllStandardOutput());
        out.truncate(out.lastIndexOf(u'\n') + 1);
        killsDuringStartUp += out.startsWith(QLatin1String("ready\n")) ? 0 : 1;
        try {
            ledger.addTrial(firstDay, out.split(u'\n', Qt::SkipEmptyParts));
        } catch (const std::exception& failure) {
            return QString::fromStdString(failure.what());
        }
        return QString();
    }

    // Audits a copy of the files as the kill left them, so that the next child
    // starts over a store that may still hold a cut-off write.
    QStringList auditAsLeft() const {
        QTemporaryDir scratch;
        for (const QString& name : {QStringLiteral("kztorvan.nx1"), QStringLiteral("kztorvan.nx1-journal")}) {
            const QString from = QDir(store_.folder()).filePath(name);
            if (QFile::exists(from) && !QFile::copy(from, QDir(scratch.path()).filePath(name)))
                return {QStringLiteral("cannot copy ") + from};
        }
        return auditWalkRecords(QDir(scratch.path()).filePath("kztorvan.nx1"), ledger);
    }

private:
    TempStore store_;
    QRandomGenerator random_;
    qint64 startUpMs_ = 100;
};

quint32 seedForRun() {
    const int given = envOr("HK_KILL_SEED", 0);
    return given != 0 ? static_cast<quint32>(given) : QRandomGenerator::global()->generate();
}

TEST(KillDuringRegistration, NoReportedDayIsEverLostOrHalfWritten) {
    const int trials = envOr("HK_KILL_TRIALS", 200);
    const quint32 seed = seedForRun();
    SCOPED_TRACE("HK_KILL_SEED=" + std::to_string(seed));
    KillHarness harness(seed);
    int losses = 0;
    for (int trial = 1; trial <= trials; ++trial) {
        const QString misbehaved = harness.runTrial();
        ASSERT_TRUE(misbehaved.isEmpty()) << "trial " << trial << ": " << misbehaved.toStdString();
        const QStringList problems = harness.auditAsLeft();
        losses += static_cast<int>(problems.size());
        ASSERT_TRUE(problems.isEmpty()) << "trial " << trial << ":\n" << problems.join('\n').toStdString();
    }
    std::cout << "kill -9 trials: " << trials
              << ", registrations reported: " << harness.ledger.reportedRegistrations()
              << ", kills during start-up: " << harness.killsDuringStartUp
              << ", kills that cut a write off: " << harness.cutOffWrites << ", losses: " << losses << '\n';
    EXPECT_GT(harness.ledger.reportedRegistrations(), trials); // the kills did land among registrations
}

// The same checker over stores damaged by hand in the ways a loss would look.
class KillAuditNegativeControl : public testing::Test {
protected:
    static void SetUpTestSuite() {
        harness = new KillHarness(1);
        while (harness->ledger.reportedRegistrations() < 8)
            ASSERT_EQ(harness->runTrial(), QString());
    }
    static void TearDownTestSuite() {
        delete harness;
        harness = nullptr;
    }

    // A day whose two registrations were both reported.
    static int fullyReportedDay() {
        for (const auto& [day, state] : harness->ledger.days()) {
            if (state.reportedPasses == kPassesPerDay)
                return day;
        }
        return -1;
    }
    static QString dayKeyText() { return QString::number(dayKeyOf(plannedEntry(fullyReportedDay(), 0).day)); }

    // The audit of a copy of the store changed by the statements must name what it finds.
    void expectAuditFinds(const QString& sql, const QString& mention) {
        ASSERT_GE(fullyReportedDay(), 0);
        ASSERT_EQ(auditWalkRecords(harness->storePath(), harness->ledger), QStringList());
        QTemporaryDir copyFolder;
        const QString copy = QDir(copyFolder.path()).filePath("kztorvan.nx1");
        ASSERT_TRUE(QFile::copy(harness->storePath(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        SqliteConnection(copy).execute(QString(sql).replace("$DAY", dayKeyText()));

        const QStringList problems = auditWalkRecords(copy, harness->ledger);
        EXPECT_TRUE(problems.join('\n').contains(mention)) << problems.join('\n').toStdString();
    }

    static KillHarness* harness;
};

KillHarness* KillAuditNegativeControl::harness = nullptr;

TEST_F(KillAuditNegativeControl, SeesAReportedDayDeleted) {
    expectAuditFinds(R"(DELETE FROM "kztorvan:kzrecord" WHERE rcd_dateInt = $DAY)", dayKeyText() + ": lost");
}

TEST_F(KillAuditNegativeControl, SeesAHalfWrittenRecord) {
    expectAuditFinds(R"(UPDATE "kztorvan:kzrecord" SET bmi = NULL WHERE rcd_dateInt = $DAY)",
                     dayKeyText() + ": half-written: bmi is empty");
}

TEST_F(KillAuditNegativeControl, SeesADerivedValueThatDoesNotFollow) {
    expectAuditFinds(R"(UPDATE "kztorvan:kzrecord" SET rcd_km = rcd_km + 0.0001 WHERE rcd_dateInt = $DAY)",
                     dayKeyText() + ": rcd_km does not follow");
}

TEST_F(KillAuditNegativeControl, SeesTheLastRegistrationLost) {
    // The first registration's walk values, consistent in themselves, in place of the second's.
    const PlannedEntry first = plannedEntry(fullyReportedDay(), 0);
    expectAuditFinds(QStringLiteral(R"(UPDATE "kztorvan:kzrecord" SET rcd_footstep = %1, footstep_rate = %2,
        rcd_km = %3, diary = '%4' WHERE rcd_dateInt = $DAY)")
                         .arg(first.steps)
                         .arg(generalText(achievementRate(first.steps, 8000)))
                         .arg(generalText(walkedKilometres(first.steps, 70)))
                         .arg(first.diary),
                     dayKeyText() + ": lost: the record is not the last reported registration");
}

TEST_F(KillAuditNegativeControl, SeesASecondRecordForADay) {
    expectAuditFinds(R"(DROP INDEX "kzrecord_dateInt"; INSERT INTO "kztorvan:kzrecord"
        SELECT * FROM "kztorvan:kzrecord" WHERE rcd_dateInt = $DAY)",
                     "more than one record for the days " + dayKeyText());
}

TEST_F(KillAuditNegativeControl, SeesADayReportedThatNeverReachedTheStore) {
    RegistrationLedger claimed = harness->ledger;
    const int unregistered = harness->ledger.nextFirstDay() + 5;
    claimed.claimReported(unregistered);
    const QStringList problems = auditWalkRecords(harness->storePath(), claimed);
    EXPECT_EQ(problems, QStringList{QStringLiteral("day %1: lost: reported stored, not complete in the store")
                                        .arg(dayKeyOf(plannedEntry(unregistered, 0).day))});
}

TEST_F(KillAuditNegativeControl, SeesADamagedStore) {
    expectAuditFinds(R"(PRAGMA writable_schema = ON;
        UPDATE sqlite_schema SET rootpage = 2 WHERE name = 'kzrecord_date';)",
                     "は壊れています");
}

} // namespace
} // namespace hk::test
