// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/report_definition.h"

#include "values/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>

namespace hk {

// Reads a report definition from text made of [report], [column] and [total] sections with "key =
// value" lines. loadReportDefinition decodes the file and parseReportDefinition hands the text to
// a Parser, which goes line by line, filling one ReportDefinition. Each header closes the section
// before it and checks its required keys. The first problem throws a Failure naming the source, so
// a caller gets a complete definition or none.
QSizeF ReportDefinition::paperMm() const {
    const QSizeF size = QPageSize(pageSize).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QPageLayout ReportDefinition::pageLayout() const {
    // The report draws its own margins: the device gets the whole sheet.
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

// Good for one text: def_, section_ and seenKeys_ build up during parse and are not reset at its
// start.
class Parser {
public:
    explicit Parser(const QString& source) : source_(source) {}

    ReportDefinition parse(const QString& text) {
        const QStringList lines = text.split(u'\n');
        // A member counted from 1, so that fail can name the current line from any depth. After
        // the loop it is one past the last line, which is why the later checks report through
        // failFile or sectionLine_.
        for (line_ = 1; line_ <= lines.size(); ++line_) {
            const QString trimmed = lines[line_ - 1].trimmed();
            // Comments are recognised only at the start of a line: "title = A # B" keeps "A # B"
            // as the title.
            if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u';'))
                continue;
            if (trimmed.startsWith(u'['))
                startSection(trimmed);
            else
                setKey(trimmed);
        }
        // No header follows the last section, so its required keys are checked here.
        finishSection();
        // Tests the content, so an empty "data =" is refused as well.
        if (def_.data.isEmpty())
            failFile(QStringLiteral("no \"data\" in a [report] section"));
        if (def_.columns.isEmpty())
            failFile(QStringLiteral("no [column] section"));
        return def_;
    }

private:
    // The noreturn mark lets functions such as format and choice end in a failure without a return
    // value.
    [[noreturn]] void fail(const QString& problem) const { failAt(line_, problem); }
    [[noreturn]] void failAt(qsizetype line, const QString& problem) const {
        throw Failure(QStringLiteral("%1 line %2: %3").arg(source_).arg(line).arg(problem));
    }
    [[noreturn]] void failFile(const QString& problem) const {
        throw Failure(QStringLiteral("%1: %2").arg(source_, problem));
    }

    void startSection(const QString& header) {
        if (!header.endsWith(u']'))
            fail(QStringLiteral("a section name ends with \"]\""));
        // Must run before section_, sectionLine_ and seenKeys_ are replaced, as it judges the old
        // section by them.
        finishSection();
        // "[ Column ]" becomes "column".
        section_ = header.mid(1, header.size() - 2).trimmed().toLower();
        sectionLine_ = line_;
        // Duplicates are refused within one section only. Each [column] can have its own "field",
        // and a second [report] section may overwrite keys of the first.
        seenKeys_.clear();
        if (section_ == u"column")
            def_.columns.append(ReportColumn{});
        else if (section_ == u"total")
            def_.totals.append(ReportTotal{});
        else if (section_ != u"report")
            fail(QStringLiteral("unknown section [%1]").arg(section_));
    }

    // Checks that the keys were given, not what they hold: "label =" is enough for a total. Before
    // the first header section_ is empty and nothing is required.
    void finishSection() {
        const auto require = [this](const char* key) {
            if (!seenKeys_.contains(QString::fromLatin1(key)))
                failAt(
                    sectionLine_,
                    QStringLiteral("the [%1] section needs \"%2\"").arg(section_, QString::fromLatin1(key)));
        };
        if (section_ == u"column") {
            require("field");
            require("width");
        } else if (section_ == u"total") {
            require("label");
            require("value");
        }
    }

    void setKey(const QString& line) {
        // Only the first "=" separates, so "title = a=b" gives the title "a=b".
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            fail(QStringLiteral("expected \"key = value\""));
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (section_.isEmpty())
            fail(QStringLiteral("\"%1\" outside a section").arg(key));
        if (seenKeys_.contains(key))
            fail(QStringLiteral("\"%1\" given twice").arg(key));
        seenKeys_.append(key);
        // The new entry was appended by startSection, so back() is the section being read. The
        // last branch can only be [total], since other names were refused there.
        if (section_ == u"report")
            setReportKey(key, value);
        else if (section_ == u"column")
            setColumnKey(def_.columns.back(), key, value);
        else
            setTotalKey(def_.totals.back(), key, value);
    }

    void setReportKey(const QString& key, const QString& value) {
        // Maps each plain text key to the member it fills. These values are stored as they come,
        // even when empty.
        const std::map<QString, QString*> texts = {
            {QStringLiteral("data"), &def_.data},
            {QStringLiteral("title"), &def_.title},
            {QStringLiteral("font"), &def_.fontFamily},
            {QStringLiteral("name_label"), &def_.nameLabel},
            {QStringLiteral("period_label"), &def_.periodLabel},
            {QStringLiteral("period_field"), &def_.periodField},
            {QStringLiteral("page_number"), &def_.pageNumber},
            {QStringLiteral("empty_text"), &def_.emptyText},
            {QStringLiteral("totals_title"), &def_.totalsTitle},
        };
        const std::map<QString, double*> sizes = {
            {QStringLiteral("title_size"), &def_.titlePt}, {QStringLiteral("header_size"), &def_.headerPt},
            {QStringLiteral("body_size"), &def_.bodyPt},   {QStringLiteral("footer_size"), &def_.footerPt},
            {QStringLiteral("row_height"), &def_.rowMm},
        };
        // A name declared in an if condition stays in scope through its else branches, so both
        // lookups fit into one chain with the keys that need parsing of their own.
        if (const auto text = texts.find(key); text != texts.end())
            *text->second = value;
        else if (const auto size = sizes.find(key); size != sizes.end())
            *size->second = positiveNumber(value, 1000);
        else if (key == u"period_separator")
            def_.periodSeparator = unquoted(value);
        else if (key == u"page")
            def_.pageSize = pageSizeOf(value);
        else if (key == u"orientation")
            def_.orientation = choice<QPageLayout::Orientation>(
                value, {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}});
        else if (key == u"margins")
            def_.marginsMm = margins(value);
        else
            fail(QStringLiteral("unknown key \"%1\" in [report]").arg(key));
    }

    // A width of "*" is stored as 0. positiveNumber refuses 0, so a 0 set by this key can only
    // have come from "*".
    void setColumnKey(ReportColumn& column, const QString& key, const QString& value) {
        if (key == u"field")
            column.field = nonEmpty(value, key);
        else if (key == u"title")
            column.title = value;
        else if (key == u"width")
            column.widthMm = value == u"*" ? 0 : positiveNumber(value, 1000);
        else if (key == u"align")
            column.align = choice<CellAlign>(
                value,
                {{"left", CellAlign::Left}, {"center", CellAlign::Center}, {"right", CellAlign::Right}});
        else if (key == u"format")
            column.format = format(value);
        else
            fail(QStringLiteral("unknown key \"%1\" in [column]").arg(key));
    }

    void setTotalKey(ReportTotal& total, const QString& key, const QString& value) {
        if (key == u"label") {
            total.label = value;
        } else if (key == u"value") {
            const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
            // value(0) gives an empty string when there are no words, so an empty value fails in
            // choice instead of reading past the end.
            const auto kind =
                choice<ReportTotal::Kind>(words.value(0), {{"count", ReportTotal::Kind::Count},
                                                           {"sum", ReportTotal::Kind::Sum},
                                                           {"average", ReportTotal::Kind::Average}});
            // "count" stands alone and the others take one field: "sum distance" passes, while
            // "count distance" and a field name with a space in it fail.
            if (words.size() != (kind == ReportTotal::Kind::Count ? 1 : 2))
                fail(QStringLiteral("expected \"count\", \"sum FIELD\" or \"average FIELD\""));
            total.kind = kind;
            // Empty for "count", which has no second word.
            total.field = words.value(1);
        } else if (key == u"format") {
            total.format = format(value);
        } else if (key == u"unit") {
            total.unit = value;
        } else {
            fail(QStringLiteral("unknown key \"%1\" in [total]").arg(key));
        }
    }

    QString nonEmpty(const QString& value, const QString& key) const {
        if (value.isEmpty())
            fail(QStringLiteral("\"%1\" is empty").arg(key));
        return value;
    }

    // Values arrive trimmed, so quotes are the way to keep outer spaces: a quoted " - " keeps both
    // of its spaces. A single quote mark is left as it is.
    static QString unquoted(const QString& value) {
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            return value.mid(1, value.size() - 2);
        return value;
    }

    double number(const QString& text) const {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("\"%1\" is not a number").arg(text));
        return value;
    }

    // The limit itself is allowed and zero is not: with a limit of 1000, 0.5 and 1000 pass, 0 and
    // 1000.5 fail.
    double positiveNumber(const QString& text, double limit) const {
        const double value = number(text);
        if (value <= 0 || value > limit)
            fail(QStringLiteral("\"%1\" is out of range").arg(text));
        return value;
    }

    // Spaces and commas both separate, in any mix: "10, 12 10,15" gives left 10, top 12, right 10
    // and bottom 15.
    QMarginsF margins(const QString& value) const {
        const QStringList parts =
            value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        if (parts.size() != 4)
            fail(QStringLiteral("margins are four numbers: left top right bottom"));
        double mm[4];
        for (int i = 0; i < 4; ++i) {
            mm[i] = number(parts[i]);
            // Unlike the sizes, a margin may be 0.
            if (mm[i] < 0 || mm[i] > 100)
                fail(QStringLiteral("\"%1\" is out of range").arg(parts[i]));
        }
        return QMarginsF(mm[0], mm[1], mm[2], mm[3]);
    }

    // "text" gives the default format and "number 2" two decimals. The words are case-sensitive
    // here, unlike those matched by choice. A bad digit count such as "number 5" falls through to
    // the failure at the end.
    CellFormat format(const QString& value) const {
        const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 1 && words[0] == u"text")
            return CellFormat{};
        if (words.size() == 2 && words[0] == u"number") {
            bool ok = false;
            const int decimals = words[1].toInt(&ok);
            if (ok && decimals >= 0 && decimals <= 4)
                return CellFormat{CellFormat::Kind::Number, decimals};
        }
        fail(QStringLiteral("expected \"text\" or \"number DIGITS\" (0 to 4), not \"%1\"").arg(value));
    }

    // "b5" means the JIS size, which is slightly larger than the ISO B5 that Qt names B5.
    QPageSize::PageSizeId pageSizeOf(const QString& value) const {
        return choice<QPageSize::PageSizeId>(value, {{"a4", QPageSize::A4},
                                                     {"a5", QPageSize::A5},
                                                     {"b5", QPageSize::JisB5},
                                                     {"letter", QPageSize::Letter}});
    }

    // Returns the option whose name matches, ignoring case. Callers spell out T because it cannot
    // be deduced from a nested braced list. The names collected on the way serve the failure
    // message.
    template <typename T>
    T choice(const QString& value, std::initializer_list<std::pair<const char*, T>> options) const {
        QStringList names;
        for (const auto& [name, option] : options) {
            if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return option;
            names.append(QString::fromLatin1(name));
        }
        fail(QStringLiteral("\"%1\" is not one of: %2").arg(value, names.join(QStringLiteral(", "))));
    }

    QString source_;
    qsizetype line_ = 0;
    QString section_;
    // The line of the current header, where a missing key is reported, since it has no line of its
    // own.
    qsizetype sectionLine_ = 0;
    // Keys of the current section in lower case, so "Title" and "title" count as the same key.
    QStringList seenKeys_;
    ReportDefinition def_;
};

} // namespace

ReportDefinition parseReportDefinition(const QString& text, const QString& source) {
    return Parser(source).parse(text);
}

ReportDefinition loadReportDefinition(const QString& path) {
    QFile file(path);
    // This message carries the full path, while errors found in the text name only the file.
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark is not trimmed as a space; left in place, it would keep a "[report]" on
    // the first line from being seen as a header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return parseReportDefinition(text, QFileInfo(path).fileName());
}

} // namespace hk
