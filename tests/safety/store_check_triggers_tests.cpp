// SPDX-License-Identifier: GPL-3.0-or-later
// Code stored in the diary (triggers, views) never runs: the file is data.

#include "app/pages/run_log_page.h"
#include "store/sqlite_connection.h"
#include "tests/support/form_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace hk::test {
namespace {

using StoredCode = FormTest;

// Each trigger would wipe the stations and the walk days and leave a mark; one on
// every table the program writes, for each kind of write it makes there.
TEST_F(StoredCode, NoTriggerRunsThroughStartUpRegistrationProfileAndExit) {
    execSql(R"(CREATE TABLE marks(what))");
    int triggers = 0;
    for (const char* table : {"kztorvan:gcount", "kztorvan:kzrecord", "kztorvan:gbasic"}) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            execSql(QStringLiteral(R"(CREATE TRIGGER t%1 AFTER %2 ON "%3" BEGIN
                DELETE FROM "kztorvan"; DELETE FROM "kztorvan:kzrecord" WHERE rcd_dateInt <> 20090803;
                INSERT INTO marks VALUES('%3 %2'); END)")
                        .arg(++triggers)
                        .arg(QLatin1String(event), QLatin1String(table)));
        }
    }
    execSql(R"(CREATE VIEW v1 AS SELECT * FROM "kztorvan")");
    insertWalkRecord(1, 2009, 8, 1, 5000, "3.5");
    const QString stations = storedText(R"(SELECT count(*) FROM "kztorvan")");

    startForm();
    ASSERT_EQ(dialogs_.errors, QStringList());
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].contains(QStringLiteral("トリガー 9 個、ビュー 1 個")))
        << dialogs_.messages[0].toStdString();
    EXPECT_TRUE(dialogs_.messages[0].contains(storePath()));
    for (int pass = 0; pass < 2; ++pass) { // an append, then the three updates
        selectDay(2009, 8, 3);
        typeInto(*input().edtRFootstep, "7000");
        typeInto(*input().edtRWeight, "60.5");
        typeInto(*input().edtRBFP, "21.5");
        clickRegister();
    }
    QTest::mouseClick(input().btnPinfoUpdate, Qt::LeftButton);
    typeInto(*input().dbeName, "山田 花子");
    QTest::mouseClick(input().btnPinfoRegi, Qt::LeftButton);
    form().RecordRunEnd();

    EXPECT_EQ(dialogs_.errors, QStringList());
    EXPECT_EQ(storedText(R"(SELECT count(*) FROM marks)"), "0");
    EXPECT_EQ(storedText(R"(SELECT count(*) FROM "kztorvan")"), stations);
    EXPECT_EQ(walkRecordCount(), 2);
    EXPECT_EQ(storedText(R"(SELECT rcd_footstep FROM "kztorvan:kzrecord" WHERE rcd_dateInt = 20090803)"),
              "7000");
    EXPECT_EQ(storedText(R"(SELECT bsc_name FROM "kztorvan:gbasic")"), "山田 花子");
    EXPECT_EQ(storedText(R"(SELECT count(*) FROM "kztorvan:gcount" WHERE END_DATE_TIME IS NOT NULL)"), "1");
    // Nothing can be read through a stored view either.
    SqliteConnection connection(storePath(), SqliteConnection::Mode::ReadOnly);
    EXPECT_THROW(SqliteStatement(connection, QStringLiteral("SELECT * FROM v1")), Failure);
}

TEST_F(StoredCode, AStoreWithoutTriggersOrViewsSaysNothing) {
    startForm();
    EXPECT_EQ(dialogs_.errors + dialogs_.messages, QStringList());
}

} // namespace
} // namespace hk::test
