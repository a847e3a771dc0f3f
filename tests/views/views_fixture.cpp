#include "tests/views/views_fixture.h"

#include "store/field_value.h"
#include "values/conversions.h"

namespace hk::test {
namespace {

const char* const kFixtureRows = R"sql(
INSERT INTO "kztorvan:kzrecord" VALUES
 (1,'2009-07-05',20090705,'日','2009/07',8000,8000,100.0,70,5.6,170.0,64.5,22.0,NULL,39,'休日','2009-07-05 20:00:00.000'),
 (1,'2009-07-01',20090701,'水','2009/07',8000,8000,100.0,70,5.6,170.0,65.5,22.5,20.1,39,'はじめ','2009-07-01 21:15:42.000'),
 (1,'2009-07-02',20090702,'木','2009/07',5000,8000,62.5,70,3.5,170.0,NULL,NULL,NULL,39,'',NULL),
 (2,'2009-07-10',20090710,'金','2009/07',12000,8000,150.0,70,8.4,170.0,64.0,22.1453,NULL,39,'二回目','2009-07-10 00:00:00.000'),
 (2,'2009-08-01',20090801,'土','2009/08',3000,8000,37.5,70,2.1,170.0,NULL,NULL,NULL,39,'',NULL);
INSERT INTO "kztorvan" (stn_number, stn_name, distance, during_distance) VALUES
 (1,'ハジメノ',0.0,0.0), (2,'コモレビノ',2.9,2.9), (3,'アサツユバシ',6.1,3.2), (4,'ソヨギダイ',12.1,6.0);
)sql";

} // namespace

ViewsStore::ViewsStore() {
    store_.execute(QString::fromUtf8(kFixtureRows));
    database_ = std::make_unique<Database>(QStringLiteral("nxDatabase1"));
    database_->setAliasPath(store_.folder());
}

ViewsStore::~ViewsStore() = default;

std::unique_ptr<Query> ViewsStore::open(const QString& text, int chaCount, const char* nowKm) {
    auto query = std::make_unique<Query>(QStringLiteral("qry"), *database_, text);
    QList<QueryParam> params;
    if (text.contains(QLatin1String(":cha_count")))
        params.append({QStringLiteral("cha_count"), FieldValue::integer(chaCount)});
    if (text.contains(QLatin1String(":NowKM")))
        params.append({QStringLiteral("NowKM"), FieldValue::decimal(toDecimal(QString::fromUtf8(nowKm)))});
    query->reopen(text, params);
    return query;
}

} // namespace hk::test
