// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the program's start-up over a store: an empty window of the
// program's size that, before it shows, reads every statement the start-up and the
// views after its first frame read (the four tables, the day, the lists, the
// sums, the station list), each row's cells as a data set takes them, one call
// per row, and let go; it prints a line at its first paint and ends.
//   startup_raw_child PROGRAM-FOLDER

#include "bench/startup_first_paint.h"
#include "store/catalogue.h"
#include "store/row_set.h"
#include "store/sqlite_connection.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QWidget>
#include <vector>

namespace {

void readAll(hk::SqliteConnection& store, const QString& sql,
             const std::vector<std::pair<QString, QString>>& bound = {}) {
    hk::SqliteStatement statement(store, sql);
    for (const auto& [name, value] : bound)
        statement.bindText(statement.parameterIndex(name), value);
    const auto columns = static_cast<std::size_t>(statement.columnCount());
    std::vector<hk::KeptTag> tags(columns);
    std::vector<hk::KeptPayload> payloads(columns);
    hk::GrowingBuffer<char> text;
    while (statement.step()) {
        text.clear();
        statement.keepCells(0, tags.data(), payloads.data(), text);
    }
}

} // namespace

int main(int argc, char** argv) {
    hk::bench::printPhase("main");
    if (argc < 2)
        return 2;
    QApplication application(argc, argv);
    hk::bench::printPhase("application");
    const QString storePath = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("kztorvan.nx1"));
    {
        hk::SqliteConnection store(storePath, hk::SqliteConnection::Mode::ReadOnly);
        readAll(store, QStringLiteral(R"(SELECT * FROM "kztorvan:gcount")"));
        readAll(store, QStringLiteral(R"(SELECT * FROM "kztorvan")"));
        readAll(store, QStringLiteral(R"(SELECT count(*) FROM "kztorvan:kzrecord")"));
        readAll(store, QStringLiteral(R"(SELECT * FROM "kztorvan:gbasic")"));
        QString challenge;
        {
            hk::SqliteStatement current(store, QStringLiteral(R"(SELECT cha_count FROM "kztorvan:gbasic")"));
            challenge = current.step() ? current.columnText(0) : QStringLiteral("1");
        }
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        readAll(store, hk::sql::kInputDate.run(), {{QStringLiteral(":dateint"), today}});
        for (const hk::CatalogueEntry* entry :
             {&hk::sql::kKzrecordSort, &hk::sql::kYMsort, &hk::sql::kFootstepBest, &hk::sql::kFootstepWorst,
              &hk::sql::kChallengeRecord})
            readAll(store, entry->run());
        readAll(store, hk::sql::kNowChaSort.run(), {{QStringLiteral(":cha_count"), challenge}});
        readAll(store, hk::sql::kNowSum.run(), {{QStringLiteral(":cha_count"), challenge}});
        readAll(store, hk::sql::kStnNavi.run(), {{QStringLiteral(":NowKM"), QStringLiteral("0")}});
    }
    hk::bench::printPhase("statements");
    QWidget window;
    window.resize(1004, 703);
    hk::bench::printPhase("window");
    new hk::bench::FirstPaintReporter(&window);
    window.show();
    hk::bench::printPhase("shown");
    return QApplication::exec();
}
