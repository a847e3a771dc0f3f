// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/row_set.h"
#include "store_fixture.h"

#include <cmath>
#include <limits>

namespace hk::test {
namespace {

// Numbers are kept in four bytes when they fit, texts behind their length: every value
// must come back the very same, whichever form it was kept in, and the values kept
// beside it must not move.

RowSet rowSetOf(FieldKind kind, int fields) {
    // Fields are named f0, f1 and so on and share one kind. They must be set before the first
    // beginRow, since the values added later are matched to them by position.
    RowSet rows;
    QVector<FieldDef> defs;
    for (int f = 0; f < fields; ++f)
        defs.append(FieldDef{QStringLiteral("f%1").arg(f), kind});
    rows.setFields(defs);
    return rows;
}

TEST(KeptRows, IntegersOfEveryWidthComeBackExactly) {
    // The list puts both 32-bit limits next to the value one step beyond: 2147483647 and
    // 2147483648, then -2147483648 and -2147483649. The 64-bit limits close it.
    const std::int64_t values[] = {0,
                                   -1,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1,
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    RowSet rows = rowSetOf(FieldKind::Integer, std::size(values));
    for (int row = 0; row < 2; ++row) {
        rows.beginRow();
        // The second row gives the same fields other widths: 2147483648 becomes -1073741824, which
        // fits four bytes again. Halving comes before the sign change because negating the
        // smallest 64-bit integer would overflow, while half of it can be negated.
        for (const std::int64_t value : values)
            rows.addInteger(row == 0 ? value : -(value / 2));
        rows.endRow();
    }
    for (int row = 0; row < 2; ++row) {
        for (int f = 0; f < rows.fields().size(); ++f) {
            const std::int64_t expected = row == 0 ? values[f] : -(values[f] / 2);
            EXPECT_EQ(rows.value(row, f).asInteger(), expected) << "row " << row << " field " << f;
        }
    }
}

// As text a real shows all 17 digits: a double that came back one bit off would show.
TEST(KeptRows, RealsComeBackBitForBit) {
    // Short decimals, sums that carry rounding noise, and the extremes of the double range are
    // mixed, so one row holds reals of very different size and precision side by side.
    const double values[] = {132.425,
                             7.4158,
                             0.0001,
                             -0.0001,
                             214747.9999,
                             -214747.9999,
                             214748.0, // ten-thousandths past 32 bits
                             0.1 + 0.2,
                             1.0 / 3,
                             -0.0,
                             1e300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // The fields are declared as text but filled with addReal, so the kind of a field does not
    // limit the form of the value put in it.
    RowSet rows = rowSetOf(FieldKind::Text, std::size(values));
    rows.beginRow();
    for (const double value : values)
        rows.addReal(value);
    rows.endRow();
    // The texts are compared rather than the doubles because NaN is unequal even to itself and
    // would fail a numeric check that it should pass.
    for (int f = 0; f < rows.fields().size(); ++f)
        EXPECT_EQ(rows.value(0, f).asText(), QString::number(values[f], 'g', 17)) << "field " << f;
}

TEST(KeptRows, TextsOfEveryLengthComeBackWithTheNumbersBesideThem) {
    // Lengths 254, 255 and 256 lie around the largest count one byte can hold, and 70000 is more
    // than two bytes can count. The Japanese text has 5 characters but 15 bytes in UTF-8, so a
    // length counted in characters would cut it short.
    const QByteArray texts[] = {QByteArray(),
                                QByteArray("a"),
                                QByteArray(254, 'b'),
                                QByteArray(255, 'c'),
                                QByteArray(256, 'd'),
                                QByteArray(70000, 'e'),
                                QStringLiteral("公園を二周").toUtf8()};
    // Text and number alternate: text f is field 2f and its number is field 2f + 1. The values
    // below must be added in that same order.
    RowSet rows;
    QVector<FieldDef> defs;
    for (int f = 0; f < static_cast<int>(std::size(texts)); ++f)
        defs << FieldDef{QStringLiteral("t%1").arg(f), FieldKind::Text}
             << FieldDef{QStringLiteral("n%1").arg(f), FieldKind::Integer};
    rows.setFields(defs);
    rows.beginRow();
    for (int f = 0; f < static_cast<int>(std::size(texts)); ++f) {
        rows.addTextUtf8(texts[f].constData(), static_cast<int>(texts[f].size()));
        rows.addInteger(std::int64_t{1} << (f * 8)); // wide from the fifth on
    }
    rows.endRow();
    // Each number is checked along with the text before it, because a text length that is off by a
    // byte would also spoil the value that follows.
    for (int f = 0; f < static_cast<int>(std::size(texts)); ++f) {
        EXPECT_EQ(rows.value(0, 2 * f).asText(), QString::fromUtf8(texts[f])) << "text " << f;
        EXPECT_EQ(rows.value(0, 2 * f + 1).asInteger(), std::int64_t{1} << (f * 8)) << "number " << f;
    }
}

// The same forms as the engine hands them to a query, and an edit that replaces a
// row's values with ones of other widths.
TEST_F(StoreTest, AQueryKeepsWideAndNarrowValuesAndAnEditReplacesThem) {
    // The query selects constants from the record table, so it needs exactly one record there to
    // give exactly one row.
    addDays({{2024, 5, 1, 8000}});
    // The literals sit at the 32-bit edge: 2147483648 is one too large and -2147483648 just fits.
    // 214748.3648 is 2147483648 units of 0.0001, again one too many. hex writes two digits for
    // each of the 150 zero bytes, which makes 300 characters.
    query.reopen(QStringLiteral(
        R"(SELECT 2147483648 AS wide, -2147483648 AS narrow, 132.425 AS km, 214748.3648 AS far,
                  substr(hex(zeroblob(150)), 1, 300) AS long, '' AS empty FROM "kztorvan:kzrecord")"));
    EXPECT_EQ(query.fieldValue("wide").asInteger(), 2147483648);
    EXPECT_EQ(query.fieldValue("narrow").asInteger(), -2147483648);
    EXPECT_EQ(query.fieldValue("km").asDecimal().units(), 1324250);
    EXPECT_EQ(query.fieldValue("far").asDecimal().units(), 2147483648);
    EXPECT_EQ(query.fieldText("long"), QString(300, u'0'));
    EXPECT_EQ(query.fieldText("empty"), "");

    Table table(QStringLiteral("tblWalkRecord"), database, QStringLiteral("kztorvan:kzrecord"));
    table.open();
    const QString date = table.fieldText(QStringLiteral("rcd_date")); // the rows are read, then edited
    // The steps go from 8000 to 1099511627776, so the new value needs more room than the one it
    // replaces.
    table.edit();
    table.setField(QStringLiteral("rcd_footstep"), FieldValue::integer(std::int64_t{1} << 40));
    table.setField(QStringLiteral("rcd_km"), FieldValue::decimal(Decimal::fromUnits(74158)));
    table.post();
    EXPECT_EQ(table.fieldValue(QStringLiteral("rcd_footstep")).asInteger(), std::int64_t{1} << 40);
    EXPECT_EQ(table.fieldValue(QStringLiteral("rcd_km")).asDecimal().units(), 74158);
    EXPECT_EQ(table.fieldText(QStringLiteral("rcd_date")), date);
    // An empty date would make the comparison above pass without proving that the neighbouring
    // text survived the edit.
    EXPECT_FALSE(date.isEmpty());
}

} // namespace
} // namespace hk::test
