// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/catalogue.h"
#include "store_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/qt_print.h"

#include <QDir>

namespace hk::test {
namespace {

// Runs queries against a store in a real file and checks what they give: names, kinds, order,
// aggregates, updates and failures. The fixture shares one store, one database and one query with
// each test; a test adds days or stations, reopens the query with its parameters and reads the
// rows. Rows are taken at the open, so whatever is added later needs another reopen to be seen.
// Later fixtures delay the open, first as a whole and then in parts, and the last tests look at
// how a statement reads and what its cache holds. Distances are given in ten-thousandths of a
// kilometre, so 25000 is 2.5 km.
FieldValue km(std::int64_t units) {
    return FieldValue::decimal(Decimal::fromUnits(units));
}

// Identifiers and the root:child table names.
TEST_F(StoreTest, QuotedChildTableNamesAndIdentifiersInAnyCase) {
    addDays({{2024, 5, 1, 9000}});
    // The table name has to stay in quotes, because a bare colon begins a parameter in SQLite, as
    // :dateint does here. The column names are written in three different letter cases on purpose.
    query.reopen(R"(select RCD_DATEINT, rcd_footstep from "kztorvan:kzrecord" where Rcd_DateInt=:dateint)",
                 {{"dateint", FieldValue::integer(20240501)}});
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldText("rcd_dateInt"), "20240501");
    EXPECT_EQ(query.fieldValue("RCD_FOOTSTEP"), FieldValue::integer(9000));
}

TEST_F(StoreTest, AllFourTablesLiveInTheOneStoreFile) {
    for (const char* name : {"kztorvan", "kztorvan:kzrecord", "kztorvan:gbasic", "kztorvan:gcount"}) {
        Table table(QStringLiteral("t"), database, QString::fromUtf8(name));
        EXPECT_NO_THROW(table.open()) << name;
    }
    // A file per table, or a journal left beside the store, would make this list longer.
    EXPECT_EQ(QDir(store.folder()).entryList(QDir::Files), QStringList{"kztorvan.nx1"});
}

struct PassCase {
    const char* name;
    std::int64_t walkedUnits;
    const char* passes; // name:pass in result order
};

// WithParamInterface adds only the parameter to the store fixture; TestWithParam would bring in a
// second testing::Test base.
class StationsPassed : public StoreTest, public testing::WithParamInterface<PassCase> {};

// One value for both :NowKM, and the passed stations first.
TEST_P(StationsPassed, SplitTheRouteAtTheWalkedDistance) {
    addStations({{"A", 0}, {"B", 0}, {"C", 25000}, {"D", 1253000}});
    query.reopen(sql::kStnNavi, {{"NowKM", km(GetParam().walkedUnits)}});
    QStringList passes;
    // fieldText reads the current row, so the query has to be moved before each reading.
    for (int row = 0; row < query.recordCount(); ++row) {
        query.moveTo(row);
        passes << query.fieldText("stn_name") + ':' + query.fieldText("pass");
    }
    EXPECT_EQ(passes.join(','), QString::fromUtf8(GetParam().passes));
    // The pass column is a bare number without a declared type, yet it must come out as an
    // integer, while distance keeps the kind of its table column.
    EXPECT_EQ(query.fieldDef(query.fieldIndex("pass")).kind, FieldKind::Integer);
    EXPECT_EQ(query.fieldDef(query.fieldIndex("distance")).kind, FieldKind::Decimal);
}

// A station at exactly the walked distance counts as passed: at 25000 units C has pass 1, at 24999
// it still has 0. The two stations at 0 are passed before the first step.
INSTANTIATE_TEST_SUITE_P(Walked, StationsPassed,
                         testing::Values(PassCase{"nothing", 0, "A:1,B:1,C:0,D:0"},
                                         PassCase{"just_short_of_a_station", 24999, "A:1,B:1,C:0,D:0"},
                                         PassCase{"exactly_at_a_station", 25000, "A:1,B:1,C:1,D:0"},
                                         PassCase{"the_whole_route", 1253000, "A:1,B:1,C:1,D:1"}),
                         CaseName());

// At 0.5 km the first select gives B and C with pass 1, and the second gives all three with pass
// 0. B and C therefore come twice, and the first select's rows stay in front.
TEST_F(StoreTest, UnionAllGivesTheFirstSelectThenTheSecondWithDuplicates) {
    addStations({{"A", 0}, {"B", 10000}, {"C", 20000}});
    query.reopen(
        R"(SELECT stn_name,1 as pass FROM "kztorvan" where distance>:NowKM union all SELECT stn_name,0 as pass from "kztorvan")",
        {{"NowKM", km(5000)}});
    EXPECT_EQ(columnTexts(query, "stn_name"), (QStringList{"B", "C", "A", "B", "C"}));
    EXPECT_EQ(columnTexts(query, "pass"), (QStringList{"1", "1", "0", "0", "0"}));
}

// Parameter names are matched with their letter case, unlike column names: a value for nowkm does
// not fill NowKM, and the message names the one left unset.
TEST_F(StoreTest, ParametersAreNamedExactlyAndMustAllBeSet) {
    addStations({{"A", 0}});
    EXPECT_EQ(failureOf([&] {
                  query.reopen(sql::kStnNavi, {{"nowkm", km(0)}});
              }),
              "パラメータ 'NowKM' の値が設定されていません");
    EXPECT_FALSE(query.isActive());
}

// The days go in out of date order, so a right result can only come from the sorting. The two days
// with 5000 steps show the second key: 2 May stands before 3 May both in the best list and in the
// worst.
TEST_F(StoreTest, OrderByWithSeveralKeysListsEqualStepsOldestFirst) {
    addDays({{2024, 5, 3, 5000}, {2024, 5, 1, 7000}, {2024, 5, 4, 9000}, {2024, 5, 2, 5000}});
    query.reopen(sql::kFootstepBest);
    EXPECT_EQ(columnTexts(query, "rcd_dateInt"),
              (QStringList{"20240504", "20240501", "20240502", "20240503"}));
    query.reopen(sql::kFootstepWorst);
    EXPECT_EQ(columnTexts(query, "rcd_dateInt"),
              (QStringList{"20240502", "20240503", "20240501", "20240504"}));
    query.reopen(sql::kKzrecordSort);
    EXPECT_EQ(columnTexts(query, "rcd_date"),
              (QStringList{"2024/05/01", "2024/05/02", "2024/05/03", "2024/05/04"}));
}

// The rows come back as they were added, 3, 1 and 2 May. A reading that followed the date would
// put 1 May first.
TEST_F(StoreTest, SelectWithoutOrderByKeepsTheTablesOwnOrder) {
    addDays({{2024, 5, 3, 5000}, {2024, 5, 1, 7000}, {2024, 5, 2, 6000}});
    query.reopen(R"(select * from "kztorvan:kzrecord")");
    EXPECT_EQ(columnTexts(query, "rcd_dateInt"), (QStringList{"20240503", "20240501", "20240502"}));
}

// Holds two months with the monthly view already open when a test body starts, so the tests only
// read. The view is opened after the days are added, since rows are taken at the open.
class MonthlyTotals : public StoreTest {
protected:
    MonthlyTotals() {
        // May: 51000 steps against 7 x 8000 = 56000; weights with one day left empty; no body fat.
        addDays({{2024, 5, 1, 9000, 8000, 70, 63000, 600000, 220000},
                 {2024, 5, 2, 6000, 8000, 71, 42000, std::nullopt},
                 {2024, 5, 3, 7000, 8000, 71, 49000, 620000, 221000},
                 {2024, 5, 4, 8000},
                 {2024, 5, 5, 7000},
                 {2024, 5, 6, 7000},
                 {2024, 5, 7, 7000},
                 // June: targets that sum to zero
                 {2024, 6, 1, 3000, 0}});
        query.reopen(sql::kYMsort);
    }
};

// The name of an aggregate column has its function in upper case and its argument as in the table,
// while a lookup accepts any case. The current row after an open is the first one, which is May.
TEST_F(MonthlyTotals, ColumnsAreNamedByTheirAggregateInUpperCase) {
    EXPECT_EQ(fieldNames(query), (QStringList{"rcd_ym", "SUM(rcd_footstep)", "stepr", "SUM(rcd_km)",
                                              "AVG(rcd_weight)", "AVG(bmi)", "AVG(bfp)"}));
    EXPECT_EQ(query.fieldText("sum(rcd_footstep)"), "51000");
}

// May gives 51000 * 100 / 56000 = 91.07, stored as 91. June's targets sum to 0, and the rate is
// then left empty.
TEST_F(MonthlyTotals, StepRateDropsTheFractionAndIsEmptyWithoutTargets) {
    EXPECT_EQ(columnTexts(query, "rcd_ym"), (QStringList{"2024/05", "2024/06"}));
    EXPECT_EQ(columnTexts(query, "stepr"), (QStringList{"91", ""}));
    EXPECT_EQ(query.fieldDef(query.fieldIndex("stepr")).kind, FieldKind::Integer);
}

// May's weight is (60 + 62) / 2 = 61: only the two days that have one are counted, not all seven.
// The bmi is (22 + 22.1) / 2 = 22.05, and a month without a single value gives an empty average,
// not 0.
TEST_F(MonthlyTotals, AveragesSkipEmptyValues) {
    EXPECT_EQ(columnTexts(query, "avg(rcd_weight)"), (QStringList{"61", ""}));
    EXPECT_EQ(columnTexts(query, "avg(bmi)"), (QStringList{"22.05", ""}));
    EXPECT_EQ(columnTexts(query, "avg(bfp)"), (QStringList{"", ""}));
    EXPECT_EQ(columnTexts(query, "sum(rcd_km)"), (QStringList{"15.4", "0"}));
    EXPECT_EQ(query.fieldValue("avg(bmi)").kind(), FieldKind::Decimal);
}

// A result takes its kind from the column inside the aggregate: sums and averages of integers stay
// integers, those of decimals stay decimals with four places, and the least date is still a date.
// The step sum of 4000000005 also needs more than 32 bits.
TEST_F(StoreTest, AggregateKindsFollowTheColumnsTheyRead) {
    addDays({{2024, 5, 2, 2000000000, 8000, 70, 10001, 651000},
             {2024, 5, 1, 2000000000, 8000, 71, 10002, 652000},
             {2024, 5, 3, 5, 8000, 71, 10002, 652000}});
    query.reopen(sql::kChallengeRecord);
    EXPECT_EQ(fieldNames(query),
              (QStringList{"cha_count", "MIN(rcd_date)", "MAX(rcd_date)", "SUM(rcd_footstep)",
                           "AVG(rcd_pace)", "SUM(rcd_km)", "AVG(rcd_weight)", "AVG(bmi)", "AVG(bfp)"}));
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldValue("SUM(rcd_footstep)"), FieldValue::integer(4000000005));
    // 212 / 3 = 70.67: dropped to 70, not rounded.
    EXPECT_EQ(query.fieldValue("avg(rcd_pace)"), FieldValue::integer(70));
    // 3.0005 km, and 65.1667 from 65.16666...
    EXPECT_EQ(query.fieldValue("sum(rcd_km)"), FieldValue::decimal(Decimal::fromUnits(30005)));
    EXPECT_EQ(query.fieldValue("avg(rcd_weight)"), FieldValue::decimal(Decimal::fromUnits(651667)));
    EXPECT_EQ(query.fieldValue("min(rcd_date)").kind(), FieldKind::Date);
    EXPECT_EQ(query.fieldText("min(rcd_date)"), "2024/05/01");
    EXPECT_EQ(query.fieldText("max(rcd_date)"), "2024/05/03");
}

// Without GROUP BY an aggregate gives one row even when no record matches, so the count is 1 and
// the sums are empty. They are still empty decimals and not plain nothing, which the kind check
// holds fast.
TEST_F(StoreTest, AggregatesOverNoRowsGiveOneRowOfEmpties) {
    addDays({{2024, 5, 1, 9000, 8000, 70, 63000}});
    query.reopen(sql::kNowSum, {{"cha_count", FieldValue::integer(2)}});
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldText("sum(rcd_footstep)"), "");
    EXPECT_EQ(query.fieldText("sum(rcd_km)"), "");
    EXPECT_EQ(query.fieldValue("sum(rcd_km)"), FieldValue::null(FieldKind::Decimal));

    query.reopen(sql::kNowSum, {{"cha_count", FieldValue::integer(1)}});
    EXPECT_EQ(query.fieldText("sum(rcd_footstep)"), "9000");
    EXPECT_EQ(query.fieldText("sum(rcd_km)"), "6.3");
}

// Unlike the sums above, these views have no row at all over an empty table, and the current row
// is then -1. Reading a field without a current row gives an empty text instead of failing.
TEST_F(StoreTest, EveryViewOpensEmptyOverNoRecords) {
    for (const CatalogueEntry* view : {&sql::kKzrecordSort, &sql::kYMsort, &sql::kFootstepBest,
                                       &sql::kFootstepWorst, &sql::kChallengeRecord}) {
        query.reopen(*view);
        EXPECT_TRUE(query.isActive()) << view->queryName;
        EXPECT_EQ(query.recordCount(), 0) << view->queryName;
        EXPECT_EQ(query.currentRow(), -1) << view->queryName;
    }
    query.reopen(sql::kInputDate, {{"dateint", FieldValue::integer(20240501)}});
    EXPECT_EQ(query.recordCount(), 0);
    EXPECT_EQ(query.fieldText("rcd_footstep"), "");
}

struct ExpressionCase {
    const char* name;
    const char* sql;
    FieldKind kind;
    const char* text;
};

class ExpressionColumn : public StoreTest, public testing::WithParamInterface<ExpressionCase> {};

// A computed column has no declared type, so its kind can only be learnt from the rows. It is
// taken from the first value that is not empty, and is Integer when there is none.
TEST_P(ExpressionColumn, TakesItsKindFromItsFirstValue) {
    database.connectionFor(QStringLiteral("kztorvan")); // the text names no table
    query.reopen(GetParam().sql);
    EXPECT_EQ(query.fieldDef(0).kind, GetParam().kind);
    EXPECT_EQ(columnTexts(query, query.fieldDef(0).name).join(','), QString::fromUtf8(GetParam().text));
}

// In ",3" the part before the comma is the empty first row; the kind comes from the 3 in the
// second.
INSTANTIATE_TEST_SUITE_P(
    Selects, ExpressionColumn,
    testing::Values(ExpressionCase{"integer", "select 1 as pass", FieldKind::Integer, "1"},
                    ExpressionCase{"real", "select 2.5 as x", FieldKind::Decimal, "2.5"},
                    ExpressionCase{"text", "select 'a' as x", FieldKind::Text, "a"},
                    ExpressionCase{"first_value_after_empties", "select null as x union all select 3",
                                   FieldKind::Integer, ",3"},
                    ExpressionCase{"only_empties", "select null as x", FieldKind::Integer, ""}),
    CaseName());

// A failing text must not leave the rows of the previous open on show, nor spoil the query for the
// next one. The message is the engine's own.
TEST_F(StoreTest, AFailedOpenLeavesTheQueryClosed) {
    query.reopen(sql::kKzrecordSort);
    ASSERT_TRUE(query.isActive());
    EXPECT_EQ(failureOf([&] { query.reopen(QStringLiteral(R"(select * from "kztorvan:nosuch")")); }),
              "no such table: kztorvan:nosuch");
    EXPECT_FALSE(query.isActive());
    EXPECT_EQ(query.recordCount(), 0);
    // The same query opens again once its text is sound.
    query.reopen(sql::kKzrecordSort);
    EXPECT_TRUE(query.isActive());
}

// The parameters' texts are converted after the close, so a view shows nothing stale.
TEST_F(StoreTest, AParameterTextThatDoesNotConvertLeavesTheQueryClosed) {
    addDays({{2024, 5, 1, 9000}});
    query.reopen(sql::kInputDate, {QueryParam::integerOf("dateint", "20240501")});
    ASSERT_EQ(query.recordCount(), 1);
    // The record read just before must be gone after the failure: the count falls from 1 to 0. The
    // next failure starts from a query that is already closed and must leave it so.
    EXPECT_EQ(failureOf([&] { query.reopen(sql::kInputDate, {QueryParam::integerOf("dateint", "")}); }),
              "'' は整数ではありません");
    EXPECT_FALSE(query.isActive());
    EXPECT_EQ(query.recordCount(), 0);
    EXPECT_EQ(failureOf([&] { query.reopen(sql::kStnNavi, {QueryParam::decimalOf("NowKM", "1,5")}); }),
              "'1,5' は浮動小数点数ではありません");
    EXPECT_FALSE(query.isActive());
}

// The rows are a copy taken at the open, so the count goes 0, still 0 after the insert, then 1
// after the reopen.
TEST_F(StoreTest, AQueryReopenedShowsTheTablesAsTheyAreNow) {
    query.reopen(sql::kKzrecordSort);
    EXPECT_EQ(query.recordCount(), 0);
    addDays({{2024, 5, 1, 9000}});
    EXPECT_EQ(query.recordCount(), 0); // a view does not follow the table by itself
    query.reopen(sql::kKzrecordSort);
    EXPECT_EQ(query.recordCount(), 1);
}

TEST_F(StoreTest, AnOpenQueryIsReadAgainInPlaceAndAFailureStillClosesIt) {
    addDays({{2024, 5, 1, 1000}});
    query.reopen(sql::kNowChaSort, {{"cha_count", FieldValue::integer(1)}});
    QStringList notices;
    // Connected after the first open, so that one leaves no notice.
    QObject::connect(&query, &DataSet::opened,
                     [&] { notices << QStringLiteral("opened %1").arg(query.recordCount()); });
    QObject::connect(&query, &DataSet::closed, [&] { notices << "closed"; });
    addDays({{2024, 5, 2, 2000}});
    query.reopen(sql::kNowChaSort, {{"cha_count", FieldValue::integer(1)}});
    // An active query that is reopened with success sends no closed notice, so its watchers go
    // straight from the old rows to the new ones.
    EXPECT_EQ(notices, QStringList{"opened 2"}) << "never shown empty in between";
    EXPECT_EQ(query.displayText(1, query.fieldIndex("rcd_footstep")), "2000");

    EXPECT_EQ(failureOf([&] { query.reopen(sql::kNowChaSort, {QueryParam::integerOf("cha_count", "x")}); }),
              "'x' は整数ではありません");
    EXPECT_FALSE(query.isActive());
    query.reopen(sql::kKzrecordSort);
    EXPECT_FALSE(failureOf([&] { query.reopen(R"(select * from "kztorvan:nosuch")"); }).isEmpty());
    EXPECT_FALSE(query.isActive());
    // Each failure, whether of a parameter or of the text, adds one closed notice, and the good
    // reopen between them one opened.
    EXPECT_EQ(notices, (QStringList{"opened 2", "closed", "opened 2", "closed"}));
}

// An open left waiting: watchers see the query closed until it is finished,
// then one open notice and the move to the last row asked for meanwhile.
class WaitingOpen : public StoreTest {
protected:
    // From this setting on, reopen leaves the rows unread. The notices record only opens and row
    // moves, so a test that expects them empty says nothing about closed notices.
    WaitingOpen() {
        query.setOpensWhenAsked(true);
        QObject::connect(&query, &DataSet::opened, [this] { notices << "opened"; });
        QObject::connect(&query, &DataSet::currentChanged,
                         [this] { notices << QStringLiteral("row %1").arg(query.currentRow()); });
    }
    QStringList notices;
};

TEST_F(WaitingOpen, IsFinishedByTheDatabaseWithTheLastRowAskedForMeanwhile) {
    addDays({{2024, 5, 1, 1000}, {2024, 5, 2, 2000}, {2024, 5, 3, 3000}});
    query.reopen(sql::kKzrecordSort);
    // Asking for the last row does not start the reading. The wish is kept until the open is
    // finished, and asking whether an open waits does not finish it either.
    query.last();
    EXPECT_TRUE(query.isOpenWaiting());
    EXPECT_TRUE(database.hasWaitingOpens());
    EXPECT_TRUE(notices.isEmpty());

    database.finishWaitingOpens();
    EXPECT_FALSE(database.hasWaitingOpens());
    // The row notice comes after the opened one, and rows count from 0: the last of three is row
    // 2.
    EXPECT_EQ(notices, (QStringList{"opened", "row 2"}));
    EXPECT_EQ(query.fieldText("rcd_footstep"), "3000");
}

// Asking for the count needs the rows, so it finishes the open on the spot. No row was asked for
// meanwhile, and so there is no row notice.
TEST_F(WaitingOpen, IsFinishedByTheFirstLookAtTheQuery) {
    addDays({{2024, 5, 1, 1000}, {2024, 5, 2, 2000}});
    query.reopen(sql::kFootstepBest);
    EXPECT_EQ(query.recordCount(), 2);
    EXPECT_EQ(notices, QStringList{"opened"});
    EXPECT_EQ(query.fieldText("rcd_footstep"), "2000");
    EXPECT_FALSE(database.hasWaitingOpens());
}

// The text and the parameters are checked in reopen itself, so a mistake there surfaces at the
// caller and leaves nothing waiting. Only what goes wrong while rows are read can surface at the
// finish.
TEST_F(WaitingOpen, FailsAtTheOpenForItsTextAndParametersAndAtTheFinishForTheEngine) {
    EXPECT_EQ(failureOf([&] { query.reopen(QStringLiteral(R"(select * from "kztorvan:nosuch")")); }),
              "no such table: kztorvan:nosuch");
    EXPECT_EQ(failureOf([&] { query.reopen(sql::kNowSum); }),
              "パラメータ 'cha_count' の値が設定されていません");
    EXPECT_FALSE(database.hasWaitingOpens());

    query.reopen(sql::kKzrecordSort);
    // The text was sound when the query was reopened; taking the table away now makes the reading
    // itself fail.
    store.execute(R"(drop table "kztorvan:kzrecord")");
    EXPECT_FALSE(failureOf([&] { database.finishWaitingOpens(); }).isEmpty());
    EXPECT_FALSE(query.isActive()) << "a failed finish leaves the query closed";
    EXPECT_TRUE(notices.isEmpty());
}

// A dropped open sends no notice: the closed one leaves nothing to finish, and two reopens in a
// row end in a single opened.
TEST_F(WaitingOpen, AReopenOrCloseBeforeTheFinishDropsIt) {
    addDays({{2024, 5, 1, 1000}});
    query.reopen(sql::kKzrecordSort);
    query.close();
    EXPECT_FALSE(database.hasWaitingOpens());
    EXPECT_FALSE(query.isActive());
    query.reopen(sql::kFootstepWorst);
    query.reopen(sql::kFootstepWorst);
    database.finishWaitingOpens();
    EXPECT_EQ(notices, QStringList{"opened"});
}

// Read a part at a time between the turns of the event loop: the rows come out
// as one reading would give them, and whatever comes between two parts (a look,
// a write, a re-open, a failing row) finds the query as if it had been read at once.
class PartReadOpen : public WaitingOpen {
protected:
    static constexpr int kDays = 300; // several parts
    // Each day gets its own step count, 1000 for the first and 1299 for the last, so a row that is
    // missing, doubled or out of place shows in the list of steps.
    PartReadOpen() {
        std::vector<WalkDay> days = consecutiveWalkDays({2024, 1, 1}, kDays);
        for (int i = 0; i < kDays; ++i)
            days[static_cast<std::size_t>(i)].steps = 1000 + i;
        insertWalkDays(store.storePath(), days);
    }
    // The shortest part there is: the deadline has already passed.
    bool readPart() { return query.finishOpenBy(QDeadlineTimer(0)); }
    // The expected steps of all days in result order: stepsFrom(1000) counts up to 1299, and
    // stepsFrom(1299, -1) down to 1000.
    static QStringList stepsFrom(int first, int step = 1) {
        QStringList steps;
        for (int i = 0; i < kDays; ++i)
            steps << QString::number(first + i * step);
        return steps;
    }
};

TEST_F(PartReadOpen, GivesEveryRowInOrderWithOneNoticeOnceTheLastPartIsRead) {
    query.reopen(sql::kKzrecordSort);
    query.last();
    // Even a deadline that has passed reads some rows, otherwise the loop below would never end.
    // This first part must not be the whole, or nothing would be tested between parts.
    ASSERT_FALSE(readPart());
    EXPECT_TRUE(query.isOpenWaiting());
    EXPECT_TRUE(database.hasWaitingOpens());
    // Starts at 1 for the part read by the assertion above.
    int parts = 1;
    while (!readPart())
        ++parts;
    EXPECT_GT(parts, 2);
    EXPECT_FALSE(database.hasWaitingOpens());
    EXPECT_EQ(notices, (QStringList{"opened", "row 299"})) << "closed to its watchers between parts";
    EXPECT_EQ(columnTexts(query, "rcd_footstep"), stepsFrom(1000));
}

// The look must wait for all 300 rows, not answer with the number read so far, and the rows of the
// first part must not be read twice.
TEST_F(PartReadOpen, AFirstLookBetweenPartsReadsTheRest) {
    query.reopen(sql::kKzrecordSort);
    ASSERT_FALSE(readPart());
    EXPECT_EQ(query.recordCount(), kDays);
    EXPECT_EQ(columnTexts(query, "rcd_footstep"), stepsFrom(1000));
    EXPECT_FALSE(database.hasWaitingOpens());
}

// The statement left part-way would read the changed rows from where it stands,
// and would keep the store's read lock from another program's commit.
TEST_F(PartReadOpen, AWriteBetweenPartsIsReadFromTheStart) {
    query.reopen(sql::kKzrecordSort);
    ASSERT_FALSE(readPart());
    // Goes through the same database as the waiting query, so it has to let go of the half-read
    // statement. Its change adds 1 to every day.
    Query update(QStringLiteral("qryUpdate"), database,
                 QStringLiteral(R"(update "kztorvan:kzrecord" set rcd_footstep=rcd_footstep+1)"));
    update.execute();
    // Stands for another program: this write can commit only if no read lock is left on the store.
    // It adds another 1, so the first day ends at 1002, and a row kept from the first part would
    // still show 1000.
    SqliteConnection other(store.storePath());
    other.execute(QStringLiteral(R"(update "kztorvan:kzrecord" set rcd_footstep=rcd_footstep+1)"));
    database.finishWaitingOpens();
    EXPECT_EQ(columnTexts(query, "rcd_footstep"), stepsFrom(1002));
}

// The rows already read belong to the earlier text and must not mix with the new ones. The result
// is the best list alone, from 1299 down, with one notice for both reopens.
TEST_F(PartReadOpen, AReopenOrCloseBetweenPartsStartsOver) {
    query.reopen(sql::kKzrecordSort);
    ASSERT_FALSE(readPart());
    query.reopen(sql::kFootstepBest);
    database.finishWaitingOpens();
    EXPECT_EQ(notices, QStringList{"opened"});
    EXPECT_EQ(columnTexts(query, "rcd_footstep"), stepsFrom(1299, -1));

    query.reopen(sql::kKzrecordSort);
    ASSERT_FALSE(readPart());
    query.close();
    EXPECT_FALSE(database.hasWaitingOpens());
    EXPECT_FALSE(query.isActive());
}

// For 1299 steps the sum is exactly -9223372036854775808, whose positive does not fit 64 bits, so
// abs() fails. For fewer steps the subtraction itself leaves the integer range, SQLite goes on in
// floating point, and abs() works. Sorted by date, the failing row comes last, after parts that
// were read well.
TEST_F(PartReadOpen, AFailingRowClosesTheQueryAndLeavesItReusable) {
    // Only the last day's value is the one integer abs() cannot negate.
    query.reopen(QStringLiteral(R"(select rcd_footstep, abs(rcd_footstep - 1299 - 9223372036854775807 - 1) )"
                                R"(from "kztorvan:kzrecord" order by rcd_date)"));
    ASSERT_FALSE(readPart());
    EXPECT_EQ(failureOf([&] {
                  while (!readPart()) {
                  }
              }),
              "integer overflow");
    EXPECT_FALSE(query.isOpenWaiting());
    EXPECT_FALSE(query.isActive());
    EXPECT_FALSE(database.hasWaitingOpens());
    // The parts read before the failure were never announced, so watchers saw nothing of this
    // open.
    EXPECT_TRUE(notices.isEmpty());

    query.reopen(sql::kKzrecordSort);
    database.finishWaitingOpens();
    EXPECT_EQ(query.recordCount(), kDays);
}

// Update statements: every matching record, nothing when none matches.
TEST_F(StoreTest, UpdatesChangeEveryMatchingRecordAndNoMatchIsNoError) {
    addDays({{2024, 5, 1, 9000, 8000, 70, 0, std::nullopt, std::nullopt, std::nullopt, 1},
             {2024, 5, 2, 8000, 8000, 70, 0, std::nullopt, std::nullopt, std::nullopt, 1},
             {2024, 5, 3, 7000, 8000, 70, 0, std::nullopt, std::nullopt, std::nullopt, 2}});
    Query update(QStringLiteral("qryUpdate"), database,
                 QStringLiteral(R"(update "kztorvan:kzrecord" set diary=:diary where cha_count=:cha_count)"));
    update.setParam("diary", FieldValue::text(QStringLiteral("雨")));
    update.setParam("cha_count", FieldValue::integer(1));
    update.execute();
    query.reopen(sql::kKzrecordSort);
    EXPECT_EQ(columnTexts(query, "diary"), (QStringList{"雨", "雨", ""}));

    Query bfp(sql::kBFPUpdate, database);
    bfp.setParam("bfp", FieldValue::decimal(Decimal::fromUnits(215000)));
    bfp.setParam("dateint", FieldValue::integer(20240509));
    // No record has this day, so the statement changes nothing and still succeeds. The same query
    // then runs again with only the day replaced; the other parameter keeps its value.
    EXPECT_NO_THROW(bfp.execute());
    bfp.setParam("dateint", FieldValue::integer(20240503));
    bfp.execute();
    query.reopen(sql::kKzrecordSort);
    EXPECT_EQ(columnTexts(query, "bfp"), (QStringList{"", "", "21.5"}));
}

// Each kind of value goes through a parameter and comes back through the query: 12000 of 8000
// steps is 150 percent, given as 1500000 units.
TEST_F(StoreTest, TheDaysUpdateStoresEveryValueInItsForm) {
    addDays({{2024, 5, 1, 9000}});
    Query update(sql::kWalkRecordUpdate, database);
    const DateTime registered = encodeDateTime({2024, 5, 1}, {21, 15, 42, 123});
    update.setParam("step", FieldValue::integer(12000));
    update.setParam("tstep", FieldValue::integer(8000));
    update.setParam("stepr", FieldValue::decimal(Decimal::fromUnits(1500000)));
    update.setParam("diary", FieldValue::text(QStringLiteral("晴れ")));
    update.setParam("km", FieldValue::decimal(Decimal::fromUnits(84000)));
    update.setParam("datetime", FieldValue::dateTime(registered));
    update.setParam("pace", FieldValue::integer(70));
    update.setParam("heigh", FieldValue::decimal(Decimal::fromUnits(1705000)));
    update.setParam("age", FieldValue::integer(54));
    update.setParam("dateint", FieldValue::integer(20240501));
    update.execute();

    query.reopen(sql::kInputDate, {{"dateint", FieldValue::integer(20240501)}});
    EXPECT_EQ(query.fieldText("rcd_footstep"), "12000");
    EXPECT_EQ(query.fieldText("footstep_rate"), "150");
    EXPECT_EQ(query.fieldText("rcd_km"), "8.4");
    EXPECT_EQ(query.fieldText("rcd_heigh"), "170.5");
    EXPECT_EQ(query.fieldText("diary"), "晴れ");
    // Compared as a value, because the display text would drop the 123 ms.
    EXPECT_EQ(query.fieldValue("rcd_date_time"), FieldValue::dateTime(registered));
    // Reads the raw columns past the query's conversions: the date-time lies there as text with
    // its milliseconds, the decimal as a real number.
    EXPECT_EQ(store.scalar(R"(select rcd_date_time || '|' || typeof(rcd_km) from "kztorvan:kzrecord")"),
              "2024-05-01 21:15:42.123|real");
}

// The window's connection keeps few pages; a reading that visits the records in an
// index's order, out of place, gets a large cache while it reads.
struct PlanCase {
    const char* name;
    const char* sql;
    bool outOfPlace;
};

class ReadingPlan : public StoreTest, public testing::WithParamInterface<PlanCase> {};

// The statement is prepared but never stepped, so the answer has to be known before the first row
// is read.
TEST_P(ReadingPlan, TellsAReadingInAnIndexsOrder) {
    SqliteStatement statement(database.connectionFor(QStringLiteral("kztorvan")),
                              QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(statement.readsRecordsOutOfPlace(), GetParam().outOfPlace);
}

// Following an index is not enough to count as out of place: the count can be answered from the
// index without visiting the records, and the route is read as the table lies.
INSTANTIATE_TEST_SUITE_P(Catalogue, ReadingPlan,
                         testing::Values(PlanCase{"most_steps_first", sql::kFootstepBest.runText, true},
                                         PlanCase{"in_date_order", sql::kKzrecordSort.runText, true},
                                         PlanCase{"monthly_totals_sort", sql::kYMsort.runText, false},
                                         PlanCase{"count_from_the_index_alone",
                                                  R"(SELECT count(*) FROM "kztorvan:kzrecord")", false},
                                         PlanCase{"the_route_in_its_order", R"(SELECT * FROM "kztorvan")",
                                                  false}),
                         CaseName());

TEST_F(StoreTest, AReadingOutOfPlaceLetsGoOfItsPagesOnceItsRowsAreKept) {
    // The multiplication scatters the steps: days 1, 2 and 3 get 7919, 15838 and 3746, so reading
    // by steps jumps about in the table. The diary of 200 characters makes the records wide enough
    // to fill far more than the small cache.
    SqliteConnection(store.storePath())
        .execute(QStringLiteral(
            R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
               INSERT INTO "kztorvan:kzrecord" (cha_count, rcd_date, rcd_dateInt, rcd_footstep, diary)
               SELECT 1, date('2000-01-01', '+' || i || ' days'), i, (i * 7919) % 20011, hex(zeroblob(100))
               FROM n)"));
    SqliteConnection& connection = database.connectionFor(QStringLiteral("kztorvan:kzrecord"));
    constexpr std::int64_t kSmallCache = std::int64_t{2048} * 1024;
    query.reopen(sql::kFootstepBest);
    ASSERT_EQ(query.recordCount(), 20000);
    // The greatest remainder of a division by 20011, which shows that the best day really came
    // first.
    EXPECT_EQ(query.fieldText("rcd_footstep"), "20010");
    EXPECT_LE(connection.cachedBytes(), kSmallCache + kSmallCache / 8); // pages and their headers

    // The same reading with the large cache kept holds far more.
    connection.setCacheForReading(true);
    SqliteStatement again(connection, sql::kFootstepBest.run());
    // Every row has to be stepped through, since pages enter the cache only as they are read; the
    // rows themselves are not needed.
    while (again.step()) {
    }
    EXPECT_GT(connection.cachedBytes(), 2 * kSmallCache) << connection.cachedBytes();
}

} // namespace
} // namespace hk::test
