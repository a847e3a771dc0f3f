// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/comma_text.h"

namespace hk {
namespace {

// Joins values into one comma-separated line, quoting only where needed. The list functions pass
// each value to appendValue, which asks needsQuotes; that scans with this stricter test up to the
// first NUL and with quotesAfterNul from there on.
bool quotesBeforeNul(char16_t c) {
    return (c >= 1 && c <= 32) || c == u'"' || c == u',';
}
bool quotesAfterNul(char16_t c) {
    return c == u'"' || c == u',' || c == u'\r' || c == u'\n';
}

bool needsQuotes(const QString& value) {
    const char16_t* c = reinterpret_cast<const char16_t*>(value.constData());
    const char16_t* end = c + value.size();
    for (; c != end && *c != 0; ++c) {
        if (quotesBeforeNul(*c))
            return true;
    }
    for (; c != end; ++c) {
        if (quotesAfterNul(*c))
            return true;
    }
    return false;
}

void appendValue(QString& line, const QString& value) {
    if (!needsQuotes(value)) {
        line += value;
        return;
    }
    line += u'"';
    for (QChar c : value) {
        // Doubling inner quotes keeps them apart from the closing one: a"b becomes "a""b".
        if (c == u'"')
            line += u'"';
        line += c;
    }
    line += u'"';
}

} // namespace

void appendCommaText(QString& line, const QStringList& values) {
    // Without this case a single empty value would add nothing, just like an empty list.
    if (values.size() == 1 && values.front().isEmpty()) {
        line += u"\"\"";
        return;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += u',';
        appendValue(line, values[i]);
    }
}

QString commaText(const QStringList& values) {
    QString line;
    appendCommaText(line, values);
    return line;
}

} // namespace hk
