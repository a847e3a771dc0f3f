// SPDX-License-Identifier: GPL-3.0-or-later
// The comma-text joining rule over any list of values: every joined line splits
// back into exactly its values with the small reader below, and a value is
// quoted exactly when the rule says so.
//
// Input: UTF-16 code units (two bytes each, NUL and lone surrogates included);
// the unit U+FFFF separates values.

#include "views/comma_text.h"

#include "fuzz_check.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Field {
    QString value;
    bool quoted = false;
};

// A CSV line as the export writes it: values separated by commas; a value that
// starts with a double quote runs to the next lone double quote, with doubled
// quotes inside standing for one. Nothing for the empty line.
std::vector<Field> readLine(const QString& line) {
    std::vector<Field> fields;
    if (line.isEmpty())
        return fields;
    qsizetype at = 0;
    while (true) {
        Field field;
        if (at < line.size() && line[at] == u'"') {
            field.quoted = true;
            ++at;
            while (true) {
                require(at < line.size(), "a quoted value is closed", line);
                if (line[at] == u'"') {
                    if (at + 1 < line.size() && line[at + 1] == u'"') {
                        field.value += u'"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field.value += line[at++];
            }
            require(at == line.size() || line[at] == u',', "a comma after a quoted value", line);
        } else {
            const qsizetype comma = line.indexOf(u',', at);
            const qsizetype end = comma < 0 ? line.size() : comma;
            field.value = line.mid(at, end - at);
            require(!field.value.contains(u'"'), "no quote in a bare value", line);
            at = end;
        }
        fields.push_back(field);
        if (at == line.size())
            return fields;
        ++at; // the comma
    }
}

// The rule: before the first NUL a control character, a blank, a double quote or
// a comma; after it a double quote, a comma or a line break.
bool mustBeQuoted(const QString& value) {
    bool afterNul = false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == 0)
            afterNul = true;
        else if (u == u'"' || u == u',' || (afterNul ? u == u'\r' || u == u'\n' : u <= 32))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    const QStringList values = size < 2 ? QStringList() : units.split(QChar(0xFFFF));

    const QString line = hk::commaText(values);
    QString appended = QStringLiteral("prefix:");
    hk::appendCommaText(appended, values);
    require(appended == QStringLiteral("prefix:") + line, "appending joins the same line", line);

    const std::vector<Field> fields = readLine(line);
    require(fields.size() == static_cast<std::size_t>(values.size()), "as many values as were joined", line);
    const bool lonelyEmpty = values.size() == 1 && values.front().isEmpty();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Field& field = fields[static_cast<std::size_t>(i)];
        require(field.value == values[i], "each value reads back", line);
        require(field.quoted == (lonelyEmpty || mustBeQuoted(values[i])), "quoted exactly by the rule", line);
    }
    return 0;
}
