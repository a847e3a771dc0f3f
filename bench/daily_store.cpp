// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/daily_store.h"

#include "core/derived_values.h"
#include "store/field_value.h"
#include "store/sqlite_connection.h"
#include "tests/support/walk_days.h"
#include "values/date_time.h"
#include "values/day_keys.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <malloc.h>
#include <random>
#include <vector>

namespace hk::bench {
namespace {

// These three stand in for the profile when kilometres, rate, BMI and route length are derived.
// makeDailyStore writes only the challenge count and birthday back to the profile, so a value
// changed here alone would make the records disagree with it.
constexpr std::int32_t kTarget = 8000; // the supplied profile's
constexpr std::int32_t kStride = 70;
constexpr auto kHeight = Decimal::fromWhole(170);

QString storeFileIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("kztorvan.nx1"));
}

// The target goes first because QFile::copy refuses to overwrite; from and to must therefore be
// different files.
void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Failure(QStringLiteral("cannot copy %1 to %2").arg(from, to));
    // The copy inherits the source's permissions, and a read-only source would leave a store that
    // cannot take the records.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

DateTime dayOf(const QDate& date) {
    return encodeDate(date.year(), date.month(), date.day());
}

// A walker's day, drawn from a fixed seed so that every run has the same store.
class DayDraw {
public:
    // The lower bound also keeps the normal distribution's tail from giving zero or negative
    // steps, so every day moves the challenge on.
    std::int32_t steps() { return std::clamp(static_cast<std::int32_t>(steps_(random_)), 1500, 25000); }
    // Tenths of a kilogram and of a percent, wandering slowly.
    Decimal weight() { return wander(weightTenths_, 560, 760); }
    Decimal bodyFat() { return wander(fatTenths_, 160, 290); }
    QString diary() {
        static const std::array<const char*, 6> kTexts = {
            "", "", "", "朝と夕方に散歩", "雨のため室内で足踏み", "公園を二周、帰りに商店街"};
        // Three of the six texts are empty, so about half of the days have no diary.
        return QString::fromUtf8(kTexts[pick_(random_) % kTexts.size()]);
    }

private:
    // Moves the caller's running value by -2 to +2 tenths and holds it within low and high. The
    // cast comes before the subtraction because an unsigned 0 - 2 would wrap. 650 tenths become
    // 650000 units, which is 65.0.
    Decimal wander(int& tenths, int low, int high) {
        tenths = std::clamp(tenths + static_cast<int>(pick_(random_) % 5) - 2, low, high);
        return Decimal::fromUnits(tenths * 1000LL);
    }

    // All draws share this generator, so an added, dropped or reordered draw changes every later
    // value.
    std::mt19937 random_{20240101};
    std::normal_distribution<double> steps_{8500.0, 2500.0};
    std::uniform_int_distribution<unsigned> pick_{0, 1u << 20};
    int weightTenths_ = 650;
    int fatTenths_ = 220;
};

test::WalkDay drawDay(int challenge, const QDate& date, const QString& birthday, DayDraw& draw) {
    // Named locals fix the order of the draws: steps, weight, body fat, then the diary in the
    // initializer.
    const std::int32_t steps = draw.steps();
    const Decimal weight = draw.weight();
    const Decimal bodyFat = draw.bodyFat();
    return {.year = date.year(),
            .month = date.month(),
            .day = date.day(),
            .steps = steps,
            .kmUnits = walkedKilometres(steps, kStride).units(),
            .weightUnits = weight.units(),
            .bmiUnits = bodyMassIndex(weight, kHeight).units(),
            .bfpUnits = bodyFat.units(),
            .diary = draw.diary(),
            .target = kTarget,
            .rateUnits = achievementRate(steps, kTarget).units(),
            .pace = kStride,
            .heighUnits = kHeight.units(),
            .age = AgeAtDate(birthday, dateText(dayOf(date))),
            .challenge = challenge};
}

} // namespace

DailyStore makeDailyStore(const QString& folder, int days, const QDate& lastDay) {
    DailyStore made;
    made.storePath = storeFileIn(folder);
    made.records = days;
    made.lastDay = lastDay;
    // Both ends count: 3650 days start 3649 days before lastDay, and one day starts on lastDay
    // itself.
    made.firstDay = lastDay.addDays(1 - days);
    copyFile(QStringLiteral(HK_SUPPLIED_STORE_PATH), made.storePath);

    const QDate born = made.firstDay.addYears(-30);
    const QString birthday = dateText(dayOf(born));
    const long double routeInSteps = routeSteps(kStride);

    std::vector<test::WalkDay> walks;
    walks.reserve(static_cast<std::size_t>(days));
    DayDraw draw;
    int challenge = 1;
    std::int64_t challengeSteps = 0;
    for (QDate date = made.firstDay; date <= lastDay; date = date.addDays(1)) {
        // Tested before the day is drawn, so the day that completes the route still belongs to the
        // old challenge. Steps beyond the route are not carried over.
        if (challengeSteps >= routeInSteps) { // the route was walked: the next challenge begins
            ++challenge;
            challengeSteps = 0;
            made.currentChallengeDays = 0;
        }
        walks.push_back(drawDay(challenge, date, birthday, draw));
        challengeSteps += walks.back().steps;
        ++made.currentChallengeDays;
    }
    made.challenges = challenge;
    test::insertWalkDays(made.storePath, walks);

    SqliteConnection connection(made.storePath);
    SqliteStatement profile(connection,
                            QStringLiteral(R"(update "kztorvan:gbasic" set cha_count=?1, bsc_birthday=?2)"));
    // The same number as on the last record, so the profile's current challenge is the one being
    // walked.
    bindStored(profile, 1, FieldValue::integer(challenge));
    bindStored(profile, 2, FieldValue::date(dayOf(born)));
    profile.step();
    return made;
}

DailyStore copyDailyStore(const DailyStore& store, const QString& folder) {
    DailyStore copy = store;
    copy.storePath = storeFileIn(folder);
    copyFile(store.storePath, copy.storePath);
    return copy;
}

ResidentMemory residentMemory() {
    ResidentMemory memory;
    const struct mallinfo2 heap = mallinfo2();
    // malloc counts blocks it maps directly in hblkhd, apart from uordblks; without the sum, large
    // buffers would be missed.
    memory.heapInUseKb = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // Both labels are six characters long: "VmRSS:   2048 kB" loses its label, is trimmed to
        // "2048 kB" and gives 2048.
        const auto kilobytes = [&line] { return line.mid(6).trimmed().split(' ').value(0).toLong(); };
        if (line.startsWith("VmRSS:"))
            memory.currentKb = kilobytes();
        else if (line.startsWith("VmHWM:"))
            memory.peakKb = kilobytes();
    }
    return memory;
}

} // namespace hk::bench
