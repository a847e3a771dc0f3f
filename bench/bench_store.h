#pragma once

// A temporary store made from the schema with one walk record a day, for the
// benchmarks that read the history.

#include "store/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace hk::bench {

class WalkHistoryStore {
public:
    explicit WalkHistoryStore(int days) {
        QFile schema(QStringLiteral(HK_STORE_SCHEMA_PATH));
        QFile store(path());
        if (!dir_.isValid() || !schema.open(QIODevice::ReadOnly) || !store.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot make the benchmark store");
        store.close();
        SqliteConnection connection(path());
        connection.execute(QString::fromUtf8(schema.readAll()));
        connection.execute(QStringLiteral(R"(BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1),
d(i, day, steps, weight) AS (
  SELECT i, date('2000-01-01', '+' || i || ' days'), 3000 + (i * 7919) % 9000,
         CASE WHEN i % 5 = 0 THEN NULL ELSE 60 + (i % 100) / 10.0 END FROM n)
INSERT INTO "kztorvan:kzrecord"
SELECT 1 + i / 3650, day, CAST(strftime('%Y%m%d', day) AS INTEGER),
       substr('日月火水木金土', 1 + CAST(strftime('%w', day) AS INTEGER), 1), strftime('%Y/%m', day),
       steps, 8000, round(steps * 100.0 / 8000, 4), 70, round(steps * 70 / 100000.0, 4), 170,
       weight, round(weight / 2.89, 4), CASE WHEN i % 7 = 0 THEN NULL ELSE 18 + (i % 50) / 10.0 END,
       40 + i / 365,
       CASE i % 4 WHEN 0 THEN '' WHEN 1 THEN '朝と夕方に散歩' WHEN 2 THEN '雨, 傘をさして "速歩"'
                  ELSE 'walk in the park and back along the river' END,
       day || ' 21:15:42.000'
FROM d;
COMMIT;)")
                               .arg(days));
    }

    QString folder() const { return dir_.path(); }
    QString path() const { return QDir(dir_.path()).filePath(QStringLiteral("kztorvan.nx1")); }

private:
    QTemporaryDir dir_;
};

} // namespace hk::bench
