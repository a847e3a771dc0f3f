// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/views/views_fixture.h"

#include "store/field_value.h"
#include "tests/support/walk_days.h"
#include "values/conversions.h"

namespace hk::test {
namespace {

// clang-format off
const std::vector<WalkDay> kFixtureDays = {
    {.year = 2009, .month = 7, .day = 5, .steps = 8000, .kmUnits = 56000, .weightUnits = 645000, .bmiUnits = 220000, .bfpUnits = std::nullopt, .diary = "休日", .registered = TimeOfDay{20, 0, 0, 0}},
    {.year = 2009, .month = 7, .day = 1, .steps = 8000, .kmUnits = 56000, .weightUnits = 655000, .bmiUnits = 225000, .bfpUnits = 201000, .diary = "はじめ"},
    {.year = 2009, .month = 7, .day = 2, .steps = 5000, .kmUnits = 35000, .weightUnits = std::nullopt, .bmiUnits = std::nullopt, .bfpUnits = std::nullopt, .registered = std::nullopt, .rateUnits = 625000},
    {.year = 2009, .month = 7, .day = 10, .steps = 12000, .kmUnits = 84000, .weightUnits = 640000, .bmiUnits = 221453, .bfpUnits = std::nullopt, .diary = "二回目", .registered = TimeOfDay{0, 0, 0, 0}, .rateUnits = 1500000, .challenge = 2},
    {.year = 2009, .month = 8, .day = 1, .steps = 3000, .kmUnits = 21000, .weightUnits = std::nullopt, .bmiUnits = std::nullopt, .bfpUnits = std::nullopt, .registered = std::nullopt, .rateUnits = 375000, .challenge = 2},
};
// clang-format on

const char* const kStations =
    R"sql(INSERT INTO "kztorvan" (stn_number, stn_name, distance, during_distance) VALUES
 (1,'ハジメノ',0.0,0.0), (2,'コモレビノ',2.9,2.9), (3,'アサツユバシ',6.1,3.2), (4,'ソヨギダイ',12.1,6.0))sql";

} // namespace

// The days and stations are written first, and the Database is made and pointed at the folder
// after that, so a query opened later finds them in place.
ViewsStore::ViewsStore() {
    // Rows go in as listed, with 2009/07/05 ahead of 2009/07/01, which lets tests tell a sorted
    // result from storage order.
    insertWalkDays(store_.storePath(), kFixtureDays);
    store_.execute(QString::fromUtf8(kStations));
    database_ = std::make_unique<Database>(QStringLiteral("nxDatabase1"));
    database_->setAliasPath(store_.folder());
}

// database_ is declared after store_, so it is destroyed first, while the folder it points at is
// still there.
ViewsStore::~ViewsStore() = default;

// The query is built on this store's Database, so use it only while the ViewsStore lives.
std::unique_ptr<Query> ViewsStore::open(const QString& text, int chaCount, const char* nowKm) {
    auto query = std::make_unique<Query>(QStringLiteral("qry"), *database_, text);
    QList<QueryParam> params;
    // A parameter is passed only if its placeholder occurs in the text; otherwise the caller's
    // value is ignored.
    if (text.contains(QLatin1String(":cha_count")))
        params.append({QStringLiteral("cha_count"), FieldValue::integer(chaCount)});
    // The text goes through toDecimal, which throws a Failure if it is not a number.
    if (text.contains(QLatin1String(":NowKM")))
        params.append({QStringLiteral("NowKM"), FieldValue::decimal(toDecimal(QString::fromUtf8(nowKm)))});
    query->reopen(text, params);
    return query;
}

} // namespace hk::test
