// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/derived_values.h"
#include "fault_support.h"
#include "kill_runner.h"
#include "registration_plan.h"
#include "store/journal_check.h"
#include "store/sqlite_connection.h"
#include "store/store_check.h"
#include "store/store_opening.h"
#include "tests/support/named_case.h"
#include "tests/support/temp_store.h"
#include "values/clock.h"
#include "values/text_forms.h"
#include "walk_audit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace hk::test {
namespace {

int envOr(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

const QString kStoreName = QStringLiteral("kztorvan.nx1");
const QString kJournalName = QStringLiteral("kztorvan.nx1-journal");

// The store and its journal as a kill left them, copied, so that the next run still
// starts over a store that may hold a cut-off write.
class AsLeft {
public:
    explicit AsLeft(const QString& folder) {
        for (const QString& name : {kStoreName, kJournalName}) {
            const QString from = QDir(folder).filePath(name);
            if (QFile::exists(from) && !QFile::copy(from, QDir(scratch_.path()).filePath(name)))
                throw std::runtime_error("cannot copy " + from.toStdString());
        }
    }
    QString storePath() const { return QDir(scratch_.path()).filePath(kStoreName); }

    // What the next start-up does first: a journal must be judged the store's own and
    // roll back whole, and the store must then pass the whole check.
    QStringList startUpProblems() const {
        QStringList problems;
        const JournalReading journal = readJournal(storePath());
        if (journal.verdict == JournalVerdict::Foreign)
            problems << QStringLiteral("a journal the kill left was judged foreign: ") + journal.reason;
        try {
            const SystemClock clock;
            const StoreOpening opening = openStore(storePath(), clock);
            if (!opening.opens())
                problems << opening.refusal;
            if (opening.access != StoreOpening::Access::Writable)
                problems << opening.notices;
            verifyStore(storePath());
        } catch (const Failure& failure) {
            problems << failure.message();
        }
        return problems;
    }

private:
    QTemporaryDir scratch_;
};

double movingAverage(double average, double sample) {
    return average <= 0 ? sample : average * 0.75 + sample * 0.25;
}

void sleepMs(double ms) {
    QThread::usleep(static_cast<unsigned long>(ms * 1000));
}

// Runs of the program over one store, each killed with SIGKILL at a random moment:
// during its start-up, or inside a registration, timed by the run's own progress
// (its "begin" line, then a random share of the registrations' average time).
class KillHarness {
public:
    explicit KillHarness(quint32 seed)
        : store_(TempStore::Content::Supplied, killScratchFolder()), runner_(store_.folder()), random_(seed) {
    }

    QString storePath() const { return store_.storePath(); }
    RegistrationLedger ledger;
    int killsDuringStartUp = 0;
    int aimedInsideRegistration = 0;
    int killsInsideRegistration = 0; // the last line was the registration's "begin"
    int cutOffWrites = 0;            // kills that left a rollback journal behind

    // Runs one trial; an empty text when it behaved, else what went wrong.
    QString runTrial() {
        const int firstDay = ledger.nextFirstDay();
        const qint64 pid = runner_.begin(firstDay, {QStringLiteral("paced")});
        QElapsedTimer clock;
        clock.start();
        // One trial in four ends inside the start-up (the journal, the check, the
        // backup, the run log), once its length is known.
        if (startUpMs_ > 0 && random_.bounded(4) == 0) {
            sleepMs(random_.generateDouble() * startUpMs_);
            runner_.kill(pid);
        } else {
            if (!runner_.nextLine().startsWith(QLatin1String("ready")))
                return QStringLiteral("the run did not start: ") + runner_.finish().fault;
            startUpMs_ = movingAverage(startUpMs_, static_cast<double>(clock.nsecsElapsed()) / 1e6);
            for (int done = random_.bounded(3); done > 0; --done) {
                runner_.send(QStringLiteral("go"));
                runner_.nextLine(); // begin
                clock.restart();
                if (!runner_.nextLine().startsWith(QLatin1String("stored")))
                    return QStringLiteral("a registration did not return: ") + runner_.finish().fault;
                registrationMs_ =
                    movingAverage(registrationMs_, static_cast<double>(clock.nsecsElapsed()) / 1e6);
            }
            runner_.send(QStringLiteral("go"));
            runner_.nextLine(); // begin
            sleepMs(random_.generateDouble() * registrationMs_);
            runner_.kill(pid);
            ++aimedInsideRegistration;
        }
        const KillRunner::Run run = runner_.finish();
        if (!run.killed)
            return QStringLiteral("the run ended by itself: ") + run.fault;
        cutOffWrites += QFile::exists(storePath() + "-journal") ? 1 : 0;
        const bool started = std::any_of(run.lines.begin(), run.lines.end(),
                                         [](const QString& line) { return line.startsWith("ready"); });
        killsDuringStartUp += started ? 0 : 1;
        killsInsideRegistration +=
            !run.lines.isEmpty() && run.lines.back().startsWith("begin register") ? 1 : 0;
        try {
            ledger.addTrial(firstDay, run.lines);
        } catch (const std::exception& failure) {
            return QString::fromStdString(failure.what());
        }
        return QString();
    }

    QStringList auditAsLeft() const {
        const AsLeft left(store_.folder());
        const QStringList problems = left.startUpProblems(); // first: it rolls the copy back
        return problems.isEmpty() ? auditWalkRecords(left.storePath(), ledger) : problems;
    }

private:
    TempStore store_;
    KillRunner runner_;
    QRandomGenerator random_;
    double startUpMs_ = 0;
    double registrationMs_ = 0;
};

quint32 seedForRun() {
    const int given = envOr("HK_KILL_SEED", 0);
    return given != 0 ? static_cast<quint32>(given) : QRandomGenerator::global()->generate();
}

TEST(KillDuringRegistration, NoReportedDayIsEverLostOrHalfWritten) {
    // A few dozen here; scripts/kill-trials.sh runs a thousand. Trials go on past that
    // number until enough kills have been seen to land inside a registration: how
    // many of the aimed ones land depends on the machine, what they show does not.
    const int trials = envOr("HK_KILL_TRIALS", 40);
    const int wantedInside = std::max(1, trials / 4);
    const int mostTrials = trials + 20 * wantedInside;
    const quint32 seed = seedForRun();
    SCOPED_TRACE("HK_KILL_SEED=" + std::to_string(seed));
    KillHarness harness(seed);
    int trial = 0;
    while (trial < trials || harness.killsInsideRegistration < wantedInside) {
        ++trial;
        ASSERT_LE(trial, mostTrials) << "only " << harness.killsInsideRegistration << " of "
                                     << harness.aimedInsideRegistration
                                     << " kills aimed inside a registration landed there";
        const QString misbehaved = harness.runTrial();
        ASSERT_TRUE(misbehaved.isEmpty()) << "trial " << trial << ": " << misbehaved.toStdString();
        const QStringList problems = harness.auditAsLeft();
        ASSERT_TRUE(problems.isEmpty()) << "trial " << trial << ":\n" << problems.join('\n').toStdString();
    }
    std::cout << "kill -9 trials: " << trial
              << ", aimed inside a registration: " << harness.aimedInsideRegistration
              << ", killed inside one: " << harness.killsInsideRegistration
              << ", during start-up: " << harness.killsDuringStartUp
              << ", registrations reported: " << harness.ledger.reportedRegistrations()
              << ", kills that cut a write off: " << harness.cutOffWrites << '\n';
}

// Every kill point of one kind of action in turn: a run killed at its first
// file-changing call, then one killed at its second, and so on until a run gets
// through. Each run starts over what the kill before it left.
struct SweepState {
    TempStore& store;
    KillRunner& runner;
    RegistrationLedger ledger;
    QString exportPath;
    QByteArray earlierExport;
    QByteArray wholeExport;
    QString lastValue; // the profile's name, the challenge, the run count as last seen
};

QString scalarOf(const QString& storePath, const QString& sql) {
    SqliteConnection connection(storePath, SqliteConnection::Mode::ReadOnly);
    SqliteStatement statement(connection, sql);
    return statement.step() ? statement.columnText(0) : QString();
}

// The store's value after the run is the one before it or the run's own.
QStringList eitherValue(SweepState& state, const QString& storePath, const QString& sql,
                        const QString& runs) {
    const QString now = scalarOf(storePath, sql);
    if (now != state.lastValue && now != runs)
        return {QStringLiteral("%1 is %2: neither %3 nor %4").arg(sql, now, state.lastValue, runs)};
    state.lastValue = now;
    return {};
}

const QString kProfileOtherThanName = QStringLiteral(
    R"(select bsc_birthday||bsc_heigh||bsc_weight||bsc_pace||tgt_footstep||tgt_km||cha_footstep||use_weight||use_bfp||cha_count from "kztorvan:gbasic")");
const QString kRunCount = QStringLiteral(R"(select count(*) from "kztorvan:gcount")");
const QString kChallenge = QStringLiteral(R"(select cha_count from "kztorvan:gbasic")");

struct SweepCase {
    const char* name;
    // The store before the first run.
    std::function<void(SweepState&)> prepare;
    // The steps of the run killed at the given point.
    std::function<QStringList(SweepState&, long long killAt)> steps;
    // What is wrong with the store (copied as the kill left it) after such a run.
    std::function<QStringList(SweepState&, const QString& storePath, long long killAt)> audit;
};

QString profileNameFor(long long killAt) {
    return QStringLiteral("歩く人%1").arg(killAt);
}

const SweepCase kSweeps[] = {
    {"start_up", [](SweepState& s) { s.lastValue = scalarOf(s.store.storePath(), kRunCount); },
     [](SweepState&, long long at) { return QStringList{QStringLiteral("startup@%1").arg(at)}; },
     [](SweepState& s, const QString& path, long long) {
         return eitherValue(s, path, kRunCount, QString::number(s.lastValue.toInt() + 1));
     }},
    {"registration", [](SweepState&) {},
     [](SweepState&, long long at) { return QStringList{QStringLiteral("register@%1").arg(at)}; },
     [](SweepState& s, const QString& path, long long) { return auditWalkRecords(path, s.ledger); }},
    {"update", [](SweepState&) {},
     [](SweepState&, long long at) {
         return QStringList{QStringLiteral("register"), QStringLiteral("register@%1").arg(at)};
     },
     [](SweepState& s, const QString& path, long long) { return auditWalkRecords(path, s.ledger); }},
    {"profile",
     [](SweepState& s) {
         s.lastValue = scalarOf(s.store.storePath(), "select bsc_name from \"kztorvan:gbasic\"");
     },
     [](SweepState&, long long at) {
         return QStringList{QStringLiteral("profile:%1@%2").arg(profileNameFor(at)).arg(at)};
     },
     [](SweepState& s, const QString& path, long long at) {
         QStringList problems =
             eitherValue(s, path, "select bsc_name from \"kztorvan:gbasic\"", profileNameFor(at));
         if (scalarOf(path, kProfileOtherThanName) !=
             scalarOf(TempStore::suppliedStorePath(), kProfileOtherThanName))
             problems << QStringLiteral("the profile's other fields changed");
         return problems;
     }},
    {"next_challenge",
     [](SweepState& s) {
         // A whole route walked in one day: the goal is reached.
         s.store.execute(
             QStringLiteral(R"(insert into "kztorvan:kzrecord" values (1, '2009-07-01', 20090701, '水',
             '2009/07', 179000, 8000, 2237.5, 70, 125.3, 170, NULL, NULL, NULL, 39, '', '2009-07-01 21:00:00.000'))"));
         s.lastValue = scalarOf(s.store.storePath(), kChallenge);
     },
     [](SweepState&, long long at) { return QStringList{QStringLiteral("next@%1").arg(at)}; },
     [](SweepState& s, const QString& path, long long) {
         return eitherValue(s, path, kChallenge, QString::number(s.lastValue.toInt() + 1));
     }},
    {"export",
     [](SweepState& s) {
         s.store.execute(QStringLiteral(R"(WITH RECURSIVE n(i, day) AS (SELECT 0, '2009-01-01' UNION ALL
             SELECT i + 1, date(day, '+1 day') FROM n WHERE i < 599)
             INSERT INTO "kztorvan:kzrecord" SELECT 1, day, CAST(replace(day, '-', '') AS INTEGER), '月',
             replace(substr(day, 1, 7), '-', '/'), 6000 + i, 8000, 75, 70, 4.2, 170, 65.5, 22.6644, 20, 39,
             'メモ ' || i, '2009-08-03 21:15:42.000' FROM n)"));
         s.exportPath = QDir(s.store.folder()).filePath("history.txt");
         const QString reference = QDir(s.store.folder()).filePath("reference.txt");
         s.runner.run(0, {QStringLiteral("export:") + reference});
         s.wholeExport = fileBytes(reference);
         s.earlierExport = "earlier export\r\n";
         QFile earlier(s.exportPath);
         if (earlier.open(QIODevice::WriteOnly))
             earlier.write(s.earlierExport);
     },
     [](SweepState& s, long long at) {
         return QStringList{QStringLiteral("export:%1@%2").arg(s.exportPath).arg(at)};
     },
     [](SweepState& s, const QString&, long long) {
         const QByteArray now = fileBytes(s.exportPath);
         if (now != s.earlierExport && now != s.wholeExport)
             return QStringList{
                 QStringLiteral("the export file holds %1 bytes, neither the earlier file nor a whole export")
                     .arg(now.size())};
         return QStringList();
     }},
};

class KillSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(KillSweep, EveryFileChangingCallOfTheActionIsAKillWithoutLoss) {
    TempStore store(TempStore::Content::Supplied, killScratchFolder());
    KillRunner runner(store.folder());
    SweepState state{store, runner, {}, {}, {}, {}, {}};
    GetParam().prepare(state);
    const bool registering = QString::fromUtf8(GetParam().name) == "registration" ||
                             QString::fromUtf8(GetParam().name) == "update";

    int kills = 0;
    int cutOffWrites = 0;
    int losses = 0;
    for (long long at = 1;; ++at) {
        ASSERT_LT(at, 1000) << "the action never got through";
        const int firstDay = state.ledger.nextFirstDay();
        const KillRunner::Run run = runner.run(firstDay, GetParam().steps(state, at));
        ASSERT_TRUE(run.fault.isEmpty()) << "kill point " << at << ": " << run.fault.toStdString();
        if (registering) {
            ASSERT_NO_THROW(state.ledger.addTrial(firstDay, run.lines)) << "kill point " << at;
        }
        const AsLeft left(store.folder());
        cutOffWrites += QFile::exists(store.storePath() + "-journal") ? 1 : 0;
        QStringList problems = left.startUpProblems();
        if (problems.isEmpty())
            problems = GetParam().audit(state, left.storePath(), at);
        losses += static_cast<int>(problems.size());
        ASSERT_TRUE(problems.isEmpty()) << "kill point " << at << ":\n" << problems.join('\n').toStdString();
        if (!run.killed)
            break;
        ++kills;
    }
    // Every crash pair that start-ups set aside holds a store the journal rolls back.
    int crashPairs = 0;
    const QDir backup(QDir(store.folder()).filePath("backup"));
    for (const QString& name : backup.entryList({"*-crash*.nx1"}, QDir::Files)) {
        QTemporaryDir scratch;
        const QString copy = QDir(scratch.path()).filePath(kStoreName);
        QFile::copy(backup.filePath(name), copy);
        QFile::copy(backup.filePath(name + "-journal"), copy + "-journal");
        EXPECT_EQ(readJournal(copy).verdict, JournalVerdict::Belongs) << name.toStdString();
        EXPECT_NO_THROW(rollBackJournal(copy)) << name.toStdString();
        EXPECT_NO_THROW(verifyStore(copy)) << name.toStdString();
        ++crashPairs;
    }
    std::cout << GetParam().name << ": kill points " << kills << ", writes cut off " << cutOffWrites
              << ", crash pairs set aside " << crashPairs << ", losses " << losses << '\n';
    EXPECT_GE(kills, 5);
}

INSTANTIATE_TEST_SUITE_P(Actions, KillSweep, testing::ValuesIn(kSweeps), CaseName());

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
    void expectAuditFinds(const QString& sql, const QString& mention,
                          void (*damageFile)(const QString& path) = nullptr) {
        ASSERT_GE(fullyReportedDay(), 0);
        const AsLeft left(QFileInfo(harness->storePath()).absolutePath());
        // The last run was killed, maybe inside a write: its journal is rolled back first,
        // as by the next start-up, and the copy below is of the store without one.
        ASSERT_EQ(left.startUpProblems(), QStringList());
        ASSERT_EQ(auditWalkRecords(left.storePath(), harness->ledger), QStringList());
        QTemporaryDir copyFolder;
        const QString copy = QDir(copyFolder.path()).filePath("kztorvan.nx1");
        ASSERT_TRUE(QFile::copy(left.storePath(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        SqliteConnection(copy).execute(QString(sql).replace("$DAY", dayKeyText()));
        if (damageFile)
            damageFile(copy);

        const QStringList problems = auditWalkRecords(copy, harness->ledger);
        EXPECT_TRUE(problems.join('\n').contains(mention)) << problems.join('\n').toStdString();
    }

    static KillHarness* harness;
};

KillHarness* KillAuditNegativeControl::harness = nullptr;

TEST_F(KillAuditNegativeControl, SeesADayReportedThatNeverReachedTheStore) {
    RegistrationLedger claimed = harness->ledger;
    const int unregistered = harness->ledger.nextFirstDay() + 5;
    claimed.claimReported(unregistered);
    const AsLeft left(QFileInfo(harness->storePath()).absolutePath());
    ASSERT_EQ(left.startUpProblems(), QStringList());
    const QStringList problems = auditWalkRecords(left.storePath(), claimed);
    EXPECT_EQ(problems, QStringList{QStringLiteral("day %1: lost: reported stored, not complete in the store")
                                        .arg(dayKeyOf(plannedEntry(unregistered, 0).day))});
}

// A store changed by hand as a loss would change it, and what the audit must say of
// it; $DAY stands for the key of a day whose registrations were all reported.
struct DamageCase {
    const char* name;
    std::function<QString(int plannedDay)> sql;
    const char* mention;
    void (*damageFile)(const QString& path) = nullptr; // what no statement may do
};

// The root page of an index overwritten with zeros, as a bad sector leaves it.
void zeroTheDateIndex(const QString& path) {
    qint64 page = 0;
    {
        SqliteConnection connection(path, SqliteConnection::Mode::ReadOnly);
        SqliteStatement root(
            connection, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'kzrecord_date'"));
        ASSERT_TRUE(root.step());
        page = root.columnInt64(0);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek((page - 1) * 4096));
    ASSERT_EQ(file.write(QByteArray(4096, '\0')), 4096);
}

QString fixedSql(const char* sql) {
    return QString::fromUtf8(sql);
}

const DamageCase kDamages[] = {
    {"ReportedDayDeleted",
     [](int) { return fixedSql(R"(DELETE FROM "kztorvan:kzrecord" WHERE rcd_dateInt = $DAY)"); },
     "$DAY: lost"},
    {"HalfWrittenRecord",
     [](int) { return fixedSql(R"(UPDATE "kztorvan:kzrecord" SET bmi = NULL WHERE rcd_dateInt = $DAY)"); },
     "$DAY: half-written: bmi is empty"},
    {"DerivedValueThatDoesNotFollow",
     [](int) {
         return fixedSql(
             R"(UPDATE "kztorvan:kzrecord" SET rcd_km = rcd_km + 0.0001 WHERE rcd_dateInt = $DAY)");
     },
     "$DAY: rcd_km does not follow"},
    {"LastRegistrationLost",
     [](int plannedDay) {
         // The first registration's walk values, consistent in themselves, in place of the second's.
         const PlannedEntry first = plannedEntry(plannedDay, 0);
         return QStringLiteral(R"(UPDATE "kztorvan:kzrecord" SET rcd_footstep = %1, footstep_rate = %2,
        rcd_km = %3, diary = '%4' WHERE rcd_dateInt = $DAY)")
             .arg(first.steps)
             .arg(generalText(achievementRate(first.steps, 8000)))
             .arg(generalText(walkedKilometres(first.steps, 70)))
             .arg(first.diary);
     },
     "$DAY: lost: the record is not the last reported registration"},
    {"SecondRecordForADay",
     [](int) {
         return fixedSql(R"(DROP INDEX "kzrecord_dateInt"; INSERT INTO "kztorvan:kzrecord"
        SELECT * FROM "kztorvan:kzrecord" WHERE rcd_dateInt = $DAY)");
     },
     "more than one record for the days $DAY"},
    {"DamagedStore", [](int) { return QString(); }, "は壊れています", zeroTheDateIndex},
};

class KillAuditSees : public KillAuditNegativeControl, public testing::WithParamInterface<DamageCase> {};

TEST_P(KillAuditSees, TheDamage) {
    const DamageCase& damage = GetParam();
    expectAuditFinds(damage.sql(fullyReportedDay()),
                     QString::fromUtf8(damage.mention).replace(QLatin1String("$DAY"), dayKeyText()),
                     damage.damageFile);
}

INSTANTIATE_TEST_SUITE_P(Damages, KillAuditSees, testing::ValuesIn(kDamages), CaseName());

} // namespace
} // namespace hk::test
