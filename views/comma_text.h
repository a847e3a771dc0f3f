// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace hk {

// The comma-text form of a list of values, as one line without its line end.
//
// - One value that is empty gives two double quotes: "".
// - A value is quoted (a double quote before and after, every double quote
//   inside doubled) when, before its first NUL, it holds a character of code
//   1 to 32, a double quote or a comma. Full-width blanks and other non-ASCII
//   characters never cause quoting.
// - Characters after a NUL are written as they are, but a comma, a double quote,
//   a carriage return or a line feed there still causes quoting: written bare
//   they would split the value or the line, and the file would no longer read
//   back as the values it was made from.
// - Empty values are written as nothing; values are joined by single commas.
QString commaText(const QStringList& values);

// commaText(values) appended to line, for writers that build many lines.
void appendCommaText(QString& line, const QStringList& values);

} // namespace hk
