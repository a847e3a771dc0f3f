// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/catalogue.h"
#include "store/store_check.h"
#include "store/store_components.h"
#include "store_fixture.h"
#include "values/conversions.h"

namespace hk::test {
namespace {

// Checks that the store delivered with the program holds the data, format and tables the program
// expects, using the same components the program uses. Each test gets its own temporary store, and
// the constructor points the database component at its folder before anything is opened. The tests
// then open tables or queries through the components, while file settings are read straight from
// the store. The later tests compare the component texts with the SQL catalogue and run its
// statements against the real tables.
class SuppliedStore : public testing::Test {
protected:
    SuppliedStore() { components.nxDatabase1.setAliasPath(store.folder()); }

    TempStore store{TempStore::Content::Supplied};
    // The window is the parent of the components, which is how findChild reaches them. It is
    // declared before them so that it is destroyed after them; the other way round, it would
    // delete children that are members of this fixture.
    QObject window;
    StoreComponents components{&window};
};

TEST_F(SuppliedStore, TheRouteRunsFromHajimenoToYumesakiAt125_3) {
    Table& stations = components.tblRailroad;
    stations.open();
    // The bounds are assertions because the loop below would check nothing on a table with fewer
    // than two stations.
    ASSERT_GE(stations.recordCount(), 30);
    ASSERT_LE(stations.recordCount(), 40);
    EXPECT_EQ(stations.fieldText("stn_name"), "ハジメノ");
    EXPECT_EQ(stations.fieldValue("distance"), FieldValue::decimal(Decimal::fromWhole(0)));
    stations.last();
    EXPECT_EQ(stations.fieldText("stn_name"), "ユメサキ");
    EXPECT_EQ(stations.fieldText("distance"), "125.3");

    const int distance = stations.fieldIndex("distance");
    const int during = stations.fieldIndex("during_distance");
    // The loop starts at the second station because each one is measured against the station
    // before it. Distances must rise strictly, and during_distance must equal the step between the
    // two, compared as exact decimals.
    for (int row = 1; row < stations.recordCount(); ++row) {
        const Decimal here = stations.value(row, distance).asDecimal();
        const Decimal before = stations.value(row - 1, distance).asDecimal();
        EXPECT_GT(here, before) << row;
        EXPECT_EQ(stations.value(row, during).asDecimal(), here - before) << row;
        // Station numbers count from 1 and rows from 0, so row 1 must hold station 2.
        EXPECT_EQ(stations.value(row, stations.fieldIndex("stn_number")), FieldValue::integer(row + 1));
        for (const char* text : {"stn_read", "prefecture", "stn_address", "company_name", "line_name"})
            EXPECT_FALSE(stations.displayText(row, stations.fieldIndex(text)).isEmpty()) << row << text;
    }
}

TEST_F(SuppliedStore, EveryStationIsFoundByTheDistanceTheProgramBinds) {
    Table& stations = components.tblRailroad;
    stations.open();
    Query& navi = components.qryStnNavi;
    const int distance = stations.fieldIndex("distance");
    for (int row = 0; row < stations.recordCount(); ++row) {
        // Binding a station's own distance must mark that station and all those before it, so row
        // 0 gives one passed station and row 4 gives five. This relies on the table being in
        // rising order of distance, and on the bound decimal comparing equal to the stored number.
        navi.reopen(sql::kStnNavi, {{"NowKM", stations.value(row, distance)}});
        // The station at exactly the walked distance counts as passed.
        EXPECT_EQ(columnTexts(navi, "pass").count("1"), row + 1) << row;
    }
}

TEST_F(SuppliedStore, TheProfileRecordIsReadyForStartUp) {
    Table& profile = components.tblBasic;
    profile.open();
    // Opening makes the first record current, so the field reads below need no move. The assertion
    // ends the test early if the single profile record is not there.
    ASSERT_EQ(profile.recordCount(), 1);
    EXPECT_EQ(profile.fieldText("bsc_name"), "");
    EXPECT_EQ(profile.fieldText("bsc_birthday"), "1970/05/05");
    // The birthday is shown as text and must also convert back to a date, so its display form and
    // the parser have to agree.
    EXPECT_NO_THROW(toDate(profile.fieldText("bsc_birthday")));
    EXPECT_EQ(profile.fieldText("bsc_heigh"), "170");
    EXPECT_EQ(profile.fieldText("bsc_weight"), "65");
    EXPECT_EQ(toInteger(profile.fieldText("bsc_pace")), 70);
    EXPECT_EQ(toInteger(profile.fieldText("tgt_footstep")), 8000);
    EXPECT_EQ(profile.fieldText("tgt_km"), "5.6");
    EXPECT_EQ(profile.fieldText("cha_footstep"), "179000");
    EXPECT_EQ(profile.fieldText("use_weight"), "1");
    EXPECT_EQ(profile.fieldText("use_bfp"), "1");
    EXPECT_EQ(profile.fieldText("bsc_date_time"), "");
    EXPECT_EQ(profile.fieldText("cha_count"), "1");
}

TEST_F(SuppliedStore, ComesWithoutWalksOrRunsAndNamesItsFormat) {
    components.tblWalkRecord.open();
    components.tblProgSCount.open();
    EXPECT_EQ(components.tblWalkRecord.recordCount(), 0);
    EXPECT_EQ(components.tblProgSCount.recordCount(), 0);
    EXPECT_EQ(store.scalar("PRAGMA application_id"), QString::number(0x484B4D43));
    EXPECT_EQ(store.scalar("PRAGMA user_version"), QString::number(kStoreVersion))
        << "the version this program reads";
    // In this mode SQLite keeps a rollback journal only while a transaction runs and deletes it
    // afterwards, so the store rests as a single file.
    EXPECT_EQ(store.scalar("PRAGMA journal_mode"), "delete");
}

TEST_F(SuppliedStore, ComponentsCarryTheirNamesAndTexts) {
    // The pointer comparison shows that the object found by name is the member itself and not a
    // second one of the same name.
    EXPECT_EQ(window.findChild<Database*>("nxDatabase1"), &components.nxDatabase1);
    EXPECT_EQ(window.findChild<Table*>("tblWalkRecord")->tableName(), "kztorvan:kzrecord");
    EXPECT_EQ(components.tblRailroad.tableName(), "kztorvan");
    EXPECT_EQ(components.tblBasic.tableName(), "kztorvan:gbasic");
    EXPECT_EQ(components.tblProgSCount.tableName(), "kztorvan:gcount");
    EXPECT_EQ(window.findChildren<Query*>().size(), 12);
    EXPECT_EQ(components.qryInputDate.sqlText(), sql::kInputDate.design());
    EXPECT_EQ(components.qryStnNavi.sqlText(), sql::kStnNavi.design());
    EXPECT_EQ(window.findChild<Query*>("qryYMsort")->sqlText(), sql::kYMsort.run());
    for (const CatalogueEntry* entry : sql::kEntries) {
        const Query* query = window.findChild<Query*>(entry->name());
        // The assertion stops the test before a query that was not found is dereferenced on the
        // next line.
        ASSERT_NE(query, nullptr) << entry->queryName;
        EXPECT_EQ(query->sqlText(), entry->design()) << entry->queryName;
    }
    // Building the components only gives them their texts; none of the queries may have run yet.
    for (Query* query : window.findChildren<Query*>())
        EXPECT_FALSE(query->isActive()) << query->objectName().toStdString();
}

// Every text of the catalogue runs on the supplied store as written.
TEST_F(SuppliedStore, EveryCatalogueStatementRuns) {
    // The tables are open while the statements run, so the queries and updates have to work beside
    // them on the same database.
    for (Table* table : {&components.tblProgSCount, &components.tblRailroad, &components.tblWalkRecord,
                         &components.tblBasic})
        table->open();
    // The day is packed as year * 10000 + month * 100 + day, so 1 May 2024 is 20240501. The
    // decimal 12345 stands for 1.2345.
    const FieldValue day = FieldValue::integer(20240501);
    const FieldValue challenge = FieldValue::integer(1);
    const FieldValue decimal = FieldValue::decimal(Decimal::fromUnits(12345));
    // One entry ties a query to its catalogue text and its single parameter, so one loop can run
    // statements that differ only in these.
    struct Reopen {
        Query& query;
        const CatalogueEntry& entry;
        const char* param;
        FieldValue value;
    };
    for (const Reopen& r : {Reopen{components.qryInputDate, sql::kInputDate, "dateint", day},
                            Reopen{components.qryNowChaSort, sql::kNowChaSort, "cha_count", challenge},
                            Reopen{components.qryNowSum, sql::kNowSum, "cha_count", challenge},
                            Reopen{components.qryStnNavi, sql::kStnNavi, "NowKM", decimal}}) {
        EXPECT_NO_THROW(r.query.reopen(r.entry, {{r.param, r.value}})) << r.entry.queryName;
    }
    // These take no parameters and are opened with the text they were built with.
    for (Query* query : {&components.qrykzrecordSort, &components.qryYMsort, &components.qryFootstepBest,
                         &components.qryFootstepWorst, &components.qryChallengeRecord}) {
        EXPECT_NO_THROW(query->open()) << query->objectName().toStdString();
    }
    Query& weight = components.qryWeightUpdate;
    weight.setParam("weight", decimal);
    weight.setParam("bmi", decimal);
    weight.setParam("dateint", day);
    EXPECT_NO_THROW(weight.execute());
    Query& walk = components.qryWalkRecordUpdate;
    // One value serves parameters of quite different meaning, because only the acceptance of the
    // statement and its bindings is checked, not what it writes.
    for (const char* name : {"step", "tstep", "pace", "age", "dateint"})
        walk.setParam(name, day);
    for (const char* name : {"stepr", "km", "heigh"})
        walk.setParam(name, decimal);
    walk.setParam("diary", FieldValue::text(QString()));
    walk.setParam("datetime", FieldValue::dateTime(encodeDate(2024, 5, 1)));
    EXPECT_NO_THROW(walk.execute());
}

} // namespace
} // namespace hk::test
