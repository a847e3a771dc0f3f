// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/table.h"
#include "store_fixture.h"

#include <QDir>

namespace hk::test {
namespace {

// Checks how a table reads, moves through, edits and posts records, and how it fails, against a
// temporary store that starts empty. Rows are put in through addDays or through a pending record
// that startDay begins, and the outcome is checked twice: in the table object and by separate SQL
// on the file. A pending record reaches the file by post or by a move that posts it, and cancel or
// a new append drops it. Because values are read later than the rows are counted, the order of
// open, outside changes and the first field read matters in several tests. The last tests cover
// other tables and stores that cannot be opened.
class WalkRecordTable : public StoreTest {
protected:
    int fileRecordCount() const {
        return store.scalar(R"(select count(*) from "kztorvan:kzrecord")").toInt();
    }

    // The record is left pending: the caller has to post it, move away or cancel. Calling this
    // again before then drops the first record.
    void startDay(int dateInt, int steps) {
        walk.append();
        walk.setField("rcd_dateInt", FieldValue::integer(dateInt));
        walk.setField("rcd_footstep", FieldValue::integer(steps));
    }

    Table walk{QStringLiteral("tblWalkRecord"), database, QStringLiteral("kztorvan:kzrecord")};
};

TEST_F(WalkRecordTable, OpensInTheTablesOrderWithTheFirstRecordCurrent) {
    walk.open();
    EXPECT_EQ(walk.recordCount(), 0);
    // With no records the current row is -1, and reading a field gives an empty text instead of
    // failing.
    EXPECT_EQ(walk.currentRow(), -1);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "");
    addDays({{2024, 5, 3, 3000}, {2024, 5, 1, 1000}});
    // The days were added behind the open table, so it is opened again to see them. The first
    // record is the one inserted first, not the one with the earliest date.
    walk.open();
    EXPECT_EQ(walk.recordCount(), 2);
    EXPECT_EQ(walk.currentRow(), 0);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "3000");
    EXPECT_EQ(fieldNames(walk).size(), 17);
    // The lookup ignores case, but the definition it leads to keeps the spelling of the table
    // itself.
    EXPECT_EQ(walk.fieldDef(walk.fieldIndex("rcd_dateint")).name, "rcd_dateInt");
}

// The ids are read in any index's order; the records keep the table's.
TEST_F(WalkRecordTable, OpensInTheTablesOrderWhateverOrderItsIndexesKeep) {
    // Insertion order gives 3000, 1000, 2000 steps. Sorting by date would give 1000, 2000, 3000
    // and by challenge 2000, 1000, 3000, so a read in either order would be noticed.
    addDays({{.year = 2024, .month = 5, .day = 3, .steps = 3000, .challenge = 3},
             {.year = 2024, .month = 5, .day = 1, .steps = 1000, .challenge = 2},
             {.year = 2024, .month = 5, .day = 2, .steps = 2000, .challenge = 1}});
    walk.open();
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "3000");
    walk.next();
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "1000");
    walk.next();
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "2000");
    // The bookmark is the rowid, and the record inserted last has the highest one.
    EXPECT_EQ(walk.bookmark(), store.scalar(R"(select max(rowid) from "kztorvan:kzrecord")").toLongLong());
}

TEST_F(WalkRecordTable, MovesStopAtTheEnds) {
    addDays({{2024, 5, 1, 1000}, {2024, 5, 2, 2000}});
    walk.open();
    walk.next();
    EXPECT_EQ(walk.currentRow(), 1);
    EXPECT_FALSE(walk.isEof());
    // Standing on the last record is not yet the end. Only a next that cannot move sets isEof, and
    // the row stays where it was; first clears the flag again.
    walk.next();
    EXPECT_EQ(walk.currentRow(), 1);
    EXPECT_TRUE(walk.isEof());
    walk.first();
    EXPECT_EQ(walk.currentRow(), 0);
    EXPECT_FALSE(walk.isEof());
    walk.last();
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "2000");
}

TEST_F(WalkRecordTable, APostedRecordStaysCurrentAsTheFileHoldsIt) {
    walk.open();
    // The 250 milliseconds do not appear in the display text, so they show whether the value
    // itself keeps more than its text does.
    const DateTime registered = encodeDateTime({2024, 5, 1}, {7, 30, 5, 250});
    startDay(20240501, 6857);
    walk.setField("rcd_km", FieldValue::decimal(Decimal::fromUnits(48000)));
    walk.setField("rcd_heigh", FieldValue::integer(170)); // an integer goes into a decimal field whole
    walk.setField("rcd_date_time", FieldValue::dateTime(registered));
    walk.post();

    EXPECT_EQ(walk.state(), Table::State::Browse);
    EXPECT_EQ(walk.recordCount(), 1);
    EXPECT_EQ(walk.currentRow(), 0);
    EXPECT_EQ(walk.fieldText("rcd_km"), "4.8");
    EXPECT_EQ(walk.fieldValue("rcd_km"), FieldValue::decimal(Decimal::fromUnits(48000)));
    EXPECT_EQ(walk.fieldText("rcd_heigh"), "170");
    EXPECT_EQ(walk.fieldValue("rcd_date_time"), FieldValue::dateTime(registered));
    EXPECT_EQ(walk.fieldText("rcd_date_time"), "2024/05/01 7:30:05");
    // Fields never set stay empty.
    for (const char* empty : {"rcd_weight", "bmi", "bfp", "diary", "rcd_date"})
        EXPECT_EQ(walk.fieldValue(QString::fromUtf8(empty)).isNull(), true) << empty;
    EXPECT_EQ(fileRecordCount(), 1);
    // The file holds the kilometres as the number 4.8, not as 48000 units.
    EXPECT_EQ(store.scalar(R"(select rcd_km from "kztorvan:kzrecord")"), "4.8");
}

// The values are read only when first asked for: what was posted before then
// must be there once, and a file changed by someone else must not be read as ours.
TEST_F(WalkRecordTable, RecordsPostedBeforeTheValuesAreReadAreThereOnce) {
    addDays({{2024, 5, 1, 1000}, {2024, 5, 2, 2000}});
    // At this point the table knows of two records but has read none of their values.
    walk.open();
    startDay(20240503, 3000);
    // The move posts the pending record before any value is read. The later read must then not
    // deliver that record a second time.
    walk.last();
    EXPECT_EQ(walk.recordCount(), 3);
    EXPECT_EQ(walk.currentRow(), 2);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "3000");
    walk.first();
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "1000");
    // By now the values have been read, so this post takes the other case: the new record has to
    // join rows that are already held.
    startDay(20240504, 4000);
    walk.last();
    EXPECT_EQ(walk.recordCount(), 4);
    EXPECT_EQ(walk.fieldText("rcd_dateInt"), "20240504");
    EXPECT_EQ(fileRecordCount(), 4);
}

TEST_F(WalkRecordTable, RecordsRemovedFromOutsideBeforeTheValuesAreReadFailTheRead) {
    addDays({{2024, 5, 1, 1000}, {2024, 5, 2, 2000}});
    walk.open();
    store.execute(R"(delete from "kztorvan:kzrecord" where rcd_dateInt=20240501)");
    // The count was taken at open and still includes the deleted record. The change is noticed
    // only when a field read needs the values.
    EXPECT_EQ(walk.recordCount(), 2);
    try {
        walk.fieldText("rcd_footstep");
        // Reached only if the read did not throw, which would mean stale rows were accepted.
        ADD_FAILURE() << "read rows that are no longer the table's";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("テーブル 'kztorvan:kzrecord' が他から変更されました"));
    }
}

TEST_F(WalkRecordTable, MoveToLastPostsAPendingRecordWithAFieldSet) {
    addDays({{2024, 5, 1, 1000}});
    walk.open();
    startDay(20240502, 2000);
    walk.last();
    EXPECT_EQ(walk.state(), Table::State::Browse);
    EXPECT_EQ(walk.recordCount(), 2);
    EXPECT_EQ(walk.currentRow(), 1);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "2000");
    EXPECT_EQ(fileRecordCount(), 2);
}

TEST_F(WalkRecordTable, MoveToLastDropsAPendingRecordWithoutAField) {
    addDays({{2024, 5, 1, 1000}});
    walk.open();
    walk.append();
    // The same move that posts a record with a set field drops this one, as nothing was put in it.
    // Otherwise leaving an untouched new record would write an empty row.
    walk.last();
    EXPECT_EQ(walk.state(), Table::State::Browse);
    EXPECT_EQ(walk.recordCount(), 1);
    EXPECT_EQ(fileRecordCount(), 1);
}

TEST_F(WalkRecordTable, AppendDropsAnEarlierPendingRecord) {
    walk.open();
    startDay(20240501, 1000);
    // The second append discards the first day. Had both been written, group_concat would list the
    // two dates separated by a comma.
    startDay(20240502, 2000);
    walk.post();
    EXPECT_EQ(walk.recordCount(), 1);
    EXPECT_EQ(store.scalar(R"(select group_concat(rcd_dateInt) from "kztorvan:kzrecord")"), "20240502");
}

TEST_F(WalkRecordTable, PendingValuesShowWhileEditing) {
    addDays({{2024, 5, 1, 1000}});
    walk.open();
    int changes = 0;
    QObject::connect(&walk, &DataSet::recordChanged, [&] { ++changes; });
    walk.edit();
    EXPECT_EQ(walk.state(), Table::State::Edit);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "1000");
    walk.setField("rcd_footstep", FieldValue::integer(1500));
    // The counter was connected before edit, so exactly one signal covers both calls.
    EXPECT_EQ(changes, 1);
    // fieldText shows the pending value of the current record, while displayText reads the stored
    // row by its number. A display by row therefore keeps the old steps until the record is
    // posted.
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "1500");
    EXPECT_EQ(walk.displayText(0, walk.fieldIndex("rcd_footstep")), "1000"); // the stored row is untouched
    walk.cancel();
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "1000");
    EXPECT_EQ(store.scalar(R"(select rcd_footstep from "kztorvan:kzrecord")"), "1000");
}

TEST_F(WalkRecordTable, EditingWritesOnlyTheFieldsSet) {
    // The first day has 7000 units, which is 0.7 km. The edit below does not touch it, so it must
    // still be there afterwards.
    addDays({{2024, 5, 1, 1000, 8000, 70, 7000}, {2024, 5, 2, 2000}});
    walk.open();
    walk.edit();
    walk.setField("diary", FieldValue::text(QStringLiteral("散歩")));
    walk.setField("rcd_footstep", FieldValue::integer(1200));
    walk.last(); // moving posts the edit first
    EXPECT_EQ(walk.recordCount(), 2);
    EXPECT_EQ(walk.currentRow(), 1);
    // The four values are joined without separators: 1200, 散歩, 0.7 and 20240501. The first two
    // were edited, and the last two show that unset fields were not overwritten.
    EXPECT_EQ(
        store.scalar(
            R"(select rcd_footstep || diary || rcd_km || rcd_dateInt from "kztorvan:kzrecord" where rowid=1)"),
        "1200散歩0.720240501");
}

TEST_F(WalkRecordTable, APostTheEngineRefusesKeepsEverything) {
    addDays({{2024, 5, 1, 1000}});
    walk.open();
    startDay(20240501, 9999); // the day already has its record
    EXPECT_EQ(failureOf([&] { walk.post(); }), "UNIQUE constraint failed: kztorvan:kzrecord.rcd_dateInt");
    // After a refused post the record stays pending with its values, so the user's entry can be
    // corrected or cancelled. It is not counted among the records.
    EXPECT_EQ(walk.state(), Table::State::Insert);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "9999");
    EXPECT_EQ(walk.recordCount(), 1);
    EXPECT_EQ(fileRecordCount(), 1);
    // The move that would post it fails the same way and does not move.
    EXPECT_NE(failureOf([&] { walk.last(); }), "");
    EXPECT_EQ(walk.state(), Table::State::Insert);
    // Cancelling is the way out when a pending record cannot be posted, and it leads back to the
    // stored record.
    walk.cancel();
    EXPECT_EQ(walk.state(), Table::State::Browse);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "1000");
}

TEST_F(WalkRecordTable, EveryDecimalPostedReadsBackAsWrittenOrIsRefused) {
    // Past 2^39 the stored doubles lie further apart than 0.0001.
    walk.open();
    startDay(20240501, 1000);
    // Between 2^39 and 2^40 doubles are 2^-13 apart, about 0.000122. The nearest one to .0002 ends
    // in about .000244, which rounds to .0002 again, so this value may be stored.
    walk.setField("rcd_km", FieldValue::decimal(Decimal::fromUnits(5497558138880002)));
    walk.post();
    startDay(20240502, 2000);
    // The nearest double to .0003 is the same one, ending in about .000244. It would read back as
    // .0002, so the post has to refuse the value instead of changing it silently.
    walk.setField("rcd_km", FieldValue::decimal(Decimal::fromUnits(5497558138880003)));
    EXPECT_EQ(failureOf([&] { walk.post(); }), "'549755813888.0003' は桁数が多すぎて正確に保存できません");
    walk.cancel();
    EXPECT_EQ(fileRecordCount(), 1);
    // Opening again makes the value come from the file and not from what the post left in memory.
    walk.open();
    EXPECT_EQ(walk.fieldText("rcd_km"), "549755813888.0002");
}

TEST_F(WalkRecordTable, APostToAReadOnlyStoreFailsAndWritesNothing) {
    addDays({{2024, 5, 1, 1000}});
    // This is a second connection to the same folder, so the fixture's own database stays
    // writable. Read-only is set before the table opens it.
    Database readOnly(QStringLiteral("nxDatabase1"));
    readOnly.setAliasPath(store.folder());
    readOnly.setReadOnly(true);
    Table table(QStringLiteral("tblWalkRecord"), readOnly, QStringLiteral("kztorvan:kzrecord"));
    table.open();
    table.append();
    table.setField("rcd_dateInt", FieldValue::integer(20240502));
    // Opening and appending succeed on a read-only store, since a pending record lives only in
    // memory. The first write is the post, and that is where it fails.
    EXPECT_EQ(failureOf([&] { table.post(); }), "attempt to write a readonly database");
    EXPECT_EQ(table.state(), Table::State::Insert);
    EXPECT_EQ(table.fieldText("rcd_dateInt"), "20240502");
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(fileRecordCount(), 1);
    // SQLite names its rollback journal after the database file with this ending, so a leftover
    // one would show that a write had begun.
    EXPECT_FALSE(QFile::exists(store.storePath() + "-journal"));
}

TEST_F(WalkRecordTable, ABookmarkLeadsBackToItsRecord) {
    addDays({{2024, 5, 1, 1000}, {2024, 5, 2, 2000}});
    walk.open();
    // A table that was never opened has no current record, so asking it for a bookmark fails.
    EXPECT_NE(failureOf([&] { Table(QStringLiteral("t"), database, walk.tableName()).bookmark(); }), "");
    walk.next();
    const std::int64_t second = walk.bookmark();
    walk.first();
    walk.gotoBookmark(second);
    EXPECT_EQ(walk.fieldText("rcd_footstep"), "2000");
    // No record has this rowid. The failed jump must leave the current row alone, which the last
    // check confirms.
    EXPECT_EQ(failureOf([&] { walk.gotoBookmark(second + 100); }),
              "テーブル 'kztorvan:kzrecord' のレコードが見つかりません");
    EXPECT_EQ(walk.currentRow(), 1);
}

TEST_F(WalkRecordTable, FieldsAreFoundByNameOrFailWithTheName) {
    walk.open();
    EXPECT_EQ(walk.fieldIndex("RCD_DATEINT"), 2);
    EXPECT_EQ(failureOf([&] { walk.fieldIndex("rcd_steps"); }), "項目 'rcd_steps' が見つかりません");
    // The append makes a record pending, so the failure below is about the unknown name and not
    // about a table that is not being edited.
    walk.append();
    EXPECT_EQ(failureOf([&] { walk.setField("rcd_steps", FieldValue::integer(1)); }),
              "項目 'rcd_steps' が見つかりません");
    // A text is refused by an integer field even when it reads as a number; nothing is converted
    // on the way in.
    EXPECT_NE(failureOf([&] { walk.setField("rcd_footstep", FieldValue::text("12")); }), "");
}

TEST_F(WalkRecordTable, SettingAFieldNeedsAPendingRecord) {
    walk.open();
    // The table is open but only browsing, so neither append nor edit has provided a record to
    // take the value.
    EXPECT_EQ(failureOf([&] { walk.setField("rcd_footstep", FieldValue::integer(1)); }),
              "テーブル 'kztorvan:kzrecord' は編集中ではありません");
}

TEST_F(StoreTest, EditOnAnEmptyTableStartsANewRecord) {
    Table profile(QStringLiteral("tblBasic"), database, QStringLiteral("kztorvan:gbasic"));
    profile.open();
    // With no record to change, edit acts like append, so a caller can save the profile without
    // first asking whether one exists.
    profile.edit();
    EXPECT_EQ(profile.state(), Table::State::Insert);
    profile.setField("bsc_pace", FieldValue::integer(70));
    profile.setField("bsc_birthday", FieldValue::date(encodeDate(1970, 5, 5)));
    profile.post();
    EXPECT_EQ(profile.recordCount(), 1);
    EXPECT_EQ(profile.fieldText("bsc_pace"), "70");
    EXPECT_EQ(profile.fieldText("bsc_birthday"), "1970/05/05");
    // The date is stored as year-month-day with dashes, and the slashes belong only to its
    // display.
    EXPECT_EQ(store.scalar(R"(select bsc_birthday from "kztorvan:gbasic")"), "1970-05-05");
}

TEST_F(StoreTest, TheRunLogKeepsElapsedTimesPastADay) {
    Table runLog(QStringLiteral("tblProgSCount"), database, QStringLiteral("kztorvan:gcount"));
    runLog.open();
    // From 21:00:00 to 22:03:07.250 on the next day is 25 hours, 3 minutes and 7.25 seconds. A
    // plain time of day would wrap this to 1:03:07.
    const DateTime start = encodeDateTime({2024, 5, 1}, {21, 0, 0, 0});
    const DateTime end = encodeDateTime({2024, 5, 2}, {22, 3, 7, 250});
    runLog.append();
    runLog.setField("START_DATE_TIME", FieldValue::dateTime(start));
    runLog.setField("END_DATE_TIME", FieldValue::dateTime(end));
    // The difference is taken in whole milliseconds and then turned back into a DateTime, so the
    // quarter second stays exact.
    runLog.setField("INPUT_TIME",
                    FieldValue::dateTime(fromMilliseconds(toMilliseconds(end) - toMilliseconds(start))));
    // Moving to the last record posts the pending one, so no separate post is needed.
    runLog.last();
    EXPECT_EQ(runLog.fieldText("input_time"), "25:03:07");
    EXPECT_EQ(runLog.fieldText("START_DATE_TIME"), "2024/05/01 21:00:00");
    EXPECT_EQ(store.scalar(R"(select INPUT_TIME from "kztorvan:gcount")"), "25:03:07.250");
}

TEST(MissingStore, FailsWithTheEnginesMessageAndCreatesNoFile) {
    QTemporaryDir empty;
    Database database(QStringLiteral("nxDatabase1"));
    database.setAliasPath(empty.path());
    Table table(QStringLiteral("tblRailroad"), database, QStringLiteral("kztorvan"));
    const QString path = QDir(empty.path()).filePath(QStringLiteral("kztorvan.nx1"));
    // The engine's message is followed by the full path, which is built from the alias folder and
    // the store's file name.
    EXPECT_EQ(failureOf([&] { table.open(); }), "unable to open database file: " + path);
    EXPECT_FALSE(table.isActive());
    EXPECT_FALSE(database.isConnected());
    // SQLite can create a missing database when it opens one. The empty folder proves that a wrong
    // path leaves no new file behind.
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST(MissingStore, AFileThatIsNoStoreFailsNamingIt) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kztorvan.nx1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content does not begin with the header of an SQLite database, so the engine rejects it.
    // The file is closed next so that the bytes are on disk before the table opens it.
    file.write(QByteArray(4096, 'x'));
    file.close();
    Database database(QStringLiteral("nxDatabase1"));
    database.setAliasPath(folder.path());
    Table table(QStringLiteral("tblRailroad"), database, QStringLiteral("kztorvan"));
    EXPECT_EQ(failureOf([&] { table.open(); }), "file is not a database: " + path);
}

TEST_F(StoreTest, AMissingTableFailsAtOpen) {
    Table table(QStringLiteral("tblX"), database, QStringLiteral("kztorvan:nosuch"));
    // The store itself opens well and only the table is absent. The failure comes from open and
    // not from a later field read, and the table stays inactive.
    EXPECT_EQ(failureOf([&] { table.open(); }), "no such table: kztorvan:nosuch");
    EXPECT_FALSE(table.isActive());
}

} // namespace
} // namespace hk::test
