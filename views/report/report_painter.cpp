// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/report_painter.h"

#include "controls/glyph_fallback.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <deque>
#include <map>
#include <optional>

namespace hk {
namespace {

// Draws the pages of a laid-out report on any painter, in millimetres from the sheet's corner.
// paintPage goes down the sheet from header to footer, taking positions from the document's
// geometry and texts from its cells and totals. Sheet converts millimetres to device units and
// sets each text on one line; ShapedLines, which it calls for this, keeps shaped text for reuse.
// paintReportPage draws a single page with its own cache, while paintReport shares one cache over
// all pages. Heights used here must agree with those reserved in reportGeometry.
const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kMuted(0x5f, 0x66, 0x70);
const QColor kRule(0x4a, 0x52, 0x5e);
const QColor kHairline(0xd6, 0xda, 0xe0);
const QColor kHeadingFill(0xe6, 0xea, 0xef);
const QColor kShade(0xf5, 0xf7, 0xfa);
constexpr double kPadMm = 1.6;        // inside a cell
constexpr double kHeadingPadMm = 0.6; // headings use nearly the whole width

// Lines of text shaped once and set down again wherever they repeat (weekdays,
// weights, the headings and labels of every page): shaping is most of what a
// page costs. For one device (one resolution) at a time.
class ShapedLines {
public:
    struct Line {
        QList<QGlyphRun> runs;
        double width = 0;
        double height = 0;
    };

    // The text in the font, cut short with "…" when wider than room.
    const Line& of(const QString& text, const QFont& font, double room, QPaintDevice* device) {
        // The font family and the device are not part of the key, so one cache may serve only one
        // definition on one device. The room counts in whole device units.
        const Key key{font.pointSizeF(), font.bold(), int(room), text};
        const auto found = lines_.constFind(key);
        // The reference points into the hash and holds only until the next call, which may insert
        // or clear; Sheet::text draws the line before asking for another.
        if (found != lines_.constEnd())
            return *found;
        if (lines_.size() >= kMostLines)
            lines_.clear(); // a long report's dates and memos do not repeat
        // A row of figures that is too wide falls through to the layout below, which can shorten
        // it.
        if (std::optional<Line> plain = figures(font, device).line(text); plain && plain->width <= room)
            return *lines_.insert(key, *std::move(plain));
        QTextLayout layout(text, font, device);
        QTextLine line = layOut(layout);
        if (line.naturalTextWidth() > room) {
            // The layout must be run again after its text changes, since the earlier line
            // described the full text.
            layout.setText(QFontMetricsF(font, device).elidedText(text, Qt::ElideRight, room));
            line = layOut(layout);
        }
        return *lines_.insert(key, Line{layout.glyphRuns(), line.naturalTextWidth(), line.height()});
    }

private:
    static constexpr qsizetype kMostLines = 4096;

    // Dates and numbers, most of a report's cells, are digits and a few signs,
    // which shaping only looks up one by one in the font: their glyphs are looked
    // up once and set side by side. Anything else is shaped.
    class Figures {
    public:
        // Shapes all the signs once as a sample line and reads each glyph and its advance from it.
        Figures(const QFont& font, QPaintDevice* device) {
            const QString sample =
                QString::fromLatin1(kChars) + u'0'; // the last one gives the advance before it
            QTextLayout layout(sample, font, device);
            const QTextLine line = layOut(layout);
            const QList<QGlyphRun> runs = layout.glyphRuns();
            // The table needs exactly one glyph per character in one font. Otherwise usable_ stays
            // false, and line() sends every text to full shaping.
            if (runs.size() != 1 || runs[0].glyphIndexes().size() != sample.size())
                return; // a sign from another font, or joined glyphs: shape everything
            raw_ = runs[0].rawFont();
            const QList<quint32> glyphs = runs[0].glyphIndexes();
            const QList<QPointF> positions = runs[0].positions();
            // An advance is the distance to the next glyph, so the loop stops before the extra
            // last character.
            for (qsizetype i = 0; i + 1 < sample.size(); ++i)
                glyphs_.insert(sample[i], {glyphs[i], positions[i + 1].x() - positions[i].x()});
            baseline_ = positions[0].y();
            height_ = line.height();
            usable_ = true;
        }

        // Adds up the advances: with digits 6 wide and a slash 4 wide, "12/5" puts its glyphs at
        // 0, 6, 12 and 16 and is 22 wide. A single character outside the table gives up the whole
        // text, so that it is shaped in one piece.
        std::optional<Line> line(const QString& text) const {
            if (!usable_)
                return std::nullopt;
            QList<quint32> indexes;
            QList<QPointF> positions;
            indexes.reserve(text.size());
            positions.reserve(text.size());
            double x = 0;
            for (const QChar c : text) {
                const auto glyph = glyphs_.constFind(c);
                if (glyph == glyphs_.constEnd())
                    return std::nullopt;
                indexes.append(glyph->index);
                positions.append(QPointF(x, baseline_));
                x += glyph->advance;
            }
            QGlyphRun run;
            run.setRawFont(raw_);
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            return Line{{run}, x, height_};
        }

    private:
        static constexpr const char* kChars = "0123456789/,.-:%() ";
        struct Glyph {
            quint32 index;
            double advance;
        };
        QRawFont raw_;
        QHash<QChar, Glyph> glyphs_;
        double baseline_ = 0;
        double height_ = 0;
        bool usable_ = false;
    };

    // One table per size and weight, built on first use. Entries of a std::map stay in place, so
    // the reference survives later additions.
    const Figures& figures(const QFont& font, QPaintDevice* device) {
        const FaceKey key{font.pointSizeF(), font.bold()};
        auto found = figures_.find(key);
        if (found == figures_.end())
            found = figures_.emplace(key, Figures(font, device)).first;
        return found->second;
    }

    using FaceKey = std::pair<double, bool>;
    std::map<FaceKey, Figures> figures_;

    struct Key {
        double pt;
        bool bold;
        int room;
        QString text;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed) {
            return qHashMulti(seed, key.pt, key.bold, key.room, key.text);
        }
    };

    // Lays the text out as one line, with a width so large that it does not wrap and
    // naturalTextWidth() covers all of it. The line refers to the layout and is valid only while
    // that lives.
    static QTextLine layOut(QTextLayout& layout) {
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Without leading, the height is that of the letters alone, which Sheet::text uses to
        // centre them vertically.
        line.setLeadingIncluded(false);
        line.setLineWidth(1e9);
        layout.endLayout();
        return line;
    }

    QHash<Key, Line> lines_;
};

// Millimetres on the painter's device.
class Sheet {
public:
    // The scale comes from the device's logical resolution and ignores the painter's own
    // transform, so callers can put a further scale on the painter.
    Sheet(QPainter& painter, const ReportDefinition& def, ShapedLines& shaped)
        : p_(painter), def_(def), shaped_(shaped), sx_(painter.device()->logicalDpiX() / 25.4),
          sy_(painter.device()->logicalDpiY() / 25.4) {}

    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(x * sx_, y * sy_, w * sx_, h * sy_);
    }

    // The few fonts of a page, each made once.
    const QFont& font(double pt, bool bold = false) {
        // Exact comparison of sizes is enough here, since the callers pass the same definition
        // values each time.
        for (const Face& face : faces_) {
            if (face.pt == pt && face.bold == bold)
                return face.font;
        }
        QFont font = withPrintGlyphFallback(QFont(def_.fontFamily));
        font.setPointSizeF(pt);
        font.setBold(bold);
        faces_.push_back(Face{pt, bold, font});
        return faces_.back().font;
    }

    // One line, cut short with "…" when too wide.
    void text(double x, double y, double w, double h, const QString& text, const QFont& font,
              Qt::Alignment align, const QColor& colour = kInk) {
        if (text.isEmpty())
            return;
        // The room for shortening is the cell's width in device units, the same units as the
        // shaped line's width.
        const QRectF area = rect(x, y, w, h);
        const ShapedLines::Line& line = shaped_.of(text, font, area.width(), p_.device());
        double left = area.left();
        if (align & Qt::AlignRight)
            left = area.right() - line.width;
        else if (align & Qt::AlignHCenter)
            left = area.center().x() - line.width / 2;
        p_.setPen(colour);
        // The glyph positions already include the baseline, so the origin is the top left of the
        // line and not its baseline.
        const QPointF origin(left, area.center().y() - line.height / 2);
        for (const QGlyphRun& run : line.runs)
            p_.drawGlyphRun(origin, run);
    }

    void fill(double x, double y, double w, double h, const QColor& colour) {
        p_.fillRect(rect(x, y, w, h), colour);
    }

    void line(double x1, double y, double x2, const QColor& colour, double widthMm) {
        // The flat cap ends the rule exactly at x1 and x2, so it does not stick out past the
        // margins.
        p_.setPen(QPen(colour, widthMm * sy_, Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(QPointF(x1 * sx_, y * sy_), QPointF(x2 * sx_, y * sy_));
    }

    void frame(double x, double y, double w, double h, const QColor& colour, double widthMm) {
        p_.setPen(QPen(colour, widthMm * sy_));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(rect(x, y, w, h));
    }

private:
    struct Face {
        double pt;
        bool bold;
        QFont font;
    };

    QPainter& p_;
    const ReportDefinition& def_;
    ShapedLines& shaped_;
    double sx_;
    double sy_;
    std::deque<Face> faces_; // handed out by reference: never moved
};

Qt::Alignment alignmentOf(CellAlign align) {
    switch (align) {
    case CellAlign::Center:
        return Qt::AlignHCenter;
    case CellAlign::Right:
        return Qt::AlignRight;
    case CellAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Without a label the value stands alone, with no leading space.
QString labelled(const QString& label, const QString& value) {
    return label.isEmpty() ? value : label + QStringLiteral("\u3000") + value;
}

void paintHeader(Sheet& s, const ReportDocument& doc, int page) {
    const ReportDefinition& def = doc.definition;
    const QRectF& body = doc.geometry.body;
    const QString name = labelled(def.nameLabel, doc.userName);
    const QString period = labelled(def.periodLabel, doc.period);
    double y = body.top();
    if (page == 0) {
        // The same height as in reportGeometry's titleBlock, so the name line ends 3 mm above the
        // column titles.
        const double titleHeight = textLineMm(def.titlePt) * 1.2;
        s.text(body.left(), y, body.width(), titleHeight, def.title, s.font(def.titlePt, true),
               Qt::AlignHCenter);
        y += titleHeight;
        const double infoHeight = textLineMm(def.headerPt);
        s.text(body.left(), y, body.width() / 2, infoHeight, name, s.font(def.headerPt), Qt::AlignLeft);
        // Starts at the middle and is half the body wide, so right alignment ends at the right
        // margin.
        s.text(body.center().x(), y, body.width() / 2, infoHeight, period, s.font(def.headerPt),
               Qt::AlignRight);
        // Lies within the 3 mm that titleBlock adds below the name line.
        s.line(body.left(), y + infoHeight + 0.8, body.right(), kRule, 0.35);
        return;
    }
    const double height = textLineMm(def.headerPt);
    // Later pages carry the title in the small header size, with name and period joined on the
    // right, to fit the lower running header.
    s.text(body.left(), y, body.width() / 2, height, def.title, s.font(def.headerPt, true), Qt::AlignLeft);
    s.text(body.center().x(), y, body.width() / 2, height,
           name.isEmpty() ? period : name + QStringLiteral("\u3000\u3000") + period, s.font(def.headerPt),
           Qt::AlignRight, kMuted);
    s.line(body.left(), y + height + 0.6, body.right(), kRule, 0.2);
}

// Column titles are centred whatever the alignment of their column, with a smaller padding than
// the cells have.
void paintHeading(Sheet& s, const ReportDocument& doc, double y) {
    const ReportGeometry& g = doc.geometry;
    s.fill(g.body.left(), y, g.body.width(), g.headingRow, kHeadingFill);
    s.line(g.body.left(), y, g.body.right(), kRule, 0.25);
    s.line(g.body.left(), y + g.headingRow, g.body.right(), kRule, 0.25);
    const QFont& font = s.font(doc.definition.bodyPt, true);
    for (int c = 0; c < doc.definition.columns.size(); ++c)
        s.text(g.columnLeft[c] + kHeadingPadMm, y, g.columnWidth[c] - 2 * kHeadingPadMm, g.headingRow,
               doc.definition.columns[c].title, font, Qt::AlignHCenter);
}

void paintRow(Sheet& s, const ReportDocument& doc, int row, double y, const QFont& font) {
    const ReportGeometry& g = doc.geometry;
    // The row's index in the whole report decides the shading, so the stripes carry on across a
    // page break.
    if (row % 2 == 1)
        s.fill(g.body.left(), y, g.body.width(), g.row, kShade);
    // Reading the values can throw; paintPage restores the painter in that case.
    const QStringList cells = doc.cells(row);
    for (int c = 0; c < cells.size(); ++c)
        s.text(g.columnLeft[c] + kPadMm, y, g.columnWidth[c] - 2 * kPadMm, g.row, cells[c], font,
               alignmentOf(doc.definition.columns[c].align));
    // Drawn after the shading and the texts, so that the fill does not cover it.
    s.line(g.body.left(), y + g.row, g.body.right(), kHairline, 0.1);
}

void paintTotals(Sheet& s, const ReportDocument& doc, double y) {
    const ReportDefinition& def = doc.definition;
    const ReportGeometry& g = doc.geometry;
    const double titleHeight = textLineMm(def.headerPt) * 1.2;
    s.text(g.body.left(), y, g.body.width(), titleHeight, def.totalsTitle, s.font(def.headerPt, true),
           Qt::AlignLeft);
    y += titleHeight;
    const double lineHeight = g.row * 1.15;
    const double labelWidth = 38, valueWidth = 36, noteWidth = 36, pad = 3;
    // 3 + 38 + 36 + 4 + 36 + 3 makes a box 120 mm wide, whatever the page size or the columns.
    const double boxWidth = pad + labelWidth + valueWidth + 4 + noteWidth + pad;
    // The first call to totals() goes over all the rows; later ones return the kept lines. The
    // extra 2 mm are split into 1 above the lines, added next, and 1 below.
    s.frame(g.body.left(), y, boxWidth, lineHeight * doc.totals().size() + 2, kRule, 0.25);
    y += 1;
    for (const ReportTotalLine& total : doc.totals()) {
        const double x = g.body.left() + pad;
        s.text(x, y, labelWidth, lineHeight, total.label, s.font(def.bodyPt + 0.5), Qt::AlignLeft);
        // The value ends 4 mm before the note begins, so figures of different lengths line up on
        // the right.
        s.text(x + labelWidth, y, valueWidth, lineHeight, total.value, s.font(def.bodyPt + 0.5, true),
               Qt::AlignRight);
        s.text(x + labelWidth + valueWidth + 4, y, noteWidth, lineHeight, total.note, s.font(def.footerPt),
               Qt::AlignLeft, kMuted);
        y += lineHeight;
    }
}

void paintFooter(Sheet& s, const ReportDocument& doc, int page) {
    const ReportDefinition& def = doc.definition;
    const ReportGeometry& g = doc.geometry;
    QString number = def.pageNumber;
    // Pages count from 0 inside and from 1 on paper: index 2 of 5 pages turns "%p / %n" into "3 /
    // 5".
    number.replace(QStringLiteral("%p"), QString::number(page + 1));
    number.replace(QStringLiteral("%n"), QString::number(doc.pages.size()));
    // Sits at the very bottom of the body. The footer height in the geometry is this line plus 2
    // mm, which keep it apart from the rows.
    s.text(g.body.left(), g.body.bottom() - textLineMm(def.footerPt), g.body.width(),
           textLineMm(def.footerPt), number, s.font(def.footerPt), Qt::AlignHCenter, kMuted);
}

} // namespace

namespace {

void paintPage(QPainter& painter, const ReportDocument& doc, int pageIndex, ShapedLines& shaped) {
    const ReportGeometry& g = doc.geometry;
    const ReportPage& page = doc.pages[pageIndex];
    // A value that cannot be read throws from the middle of the page.
    struct Saved {
        QPainter& painter;
        explicit Saved(QPainter& p) : painter(p) { painter.save(); }
        // Runs on an exception too, so a caller that catches it can write a message with the
        // painter as it was before the page.
        ~Saved() { painter.restore(); }
    } saved(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Fonts are made anew for each page, but the shaped lines come from the caller and can outlast
    // it.
    Sheet s(painter, doc.definition, shaped);
    paintHeader(s, doc, pageIndex);
    double y = g.headerBottom(pageIndex);
    // A page holding only the totals has no column titles, and its content starts right below the
    // header.
    if (page.heading) {
        paintHeading(s, doc, y);
        y += g.headingRow;
    }
    const QFont& body = s.font(doc.definition.bodyPt);
    // The line for an empty report takes one row's height, which paginate counts when it checks
    // the room for the totals.
    if (doc.rowCount == 0 && pageIndex == 0) {
        s.text(g.body.left() + kPadMm, y, g.body.width(), g.row, doc.definition.emptyText, body,
               Qt::AlignLeft, kMuted);
        y += g.row;
    }
    // A page without rows has rowCount 0, so nothing is drawn here.
    for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row) {
        paintRow(s, doc, row, y, body);
        y += g.row;
    }
    // The 5 mm gap is the one counted in totalsBlock; a larger one could push the box into the
    // footer.
    if (page.totals)
        paintTotals(s, doc, y + 5);
    paintFooter(s, doc, pageIndex);
}

} // namespace

// The cache lasts for one call, because the next page may go to a device with another resolution.
void paintReportPage(QPainter& painter, const ReportDocument& doc, int page) {
    ShapedLines shaped;
    paintPage(painter, doc, page, shaped);
}

void setReportPage(QPagedPaintDevice& device, const ReportDocument& doc) {
    // The geometry measures from the paper's corner and includes the margins itself. Full page
    // mode puts a printer's origin at that corner; otherwise the margins would be added twice.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    device.setPageLayout(doc.definition.pageLayout());
}

// Expects a painter already active on the device. The scale factors apply on top of the device's
// own resolution.
bool paintReport(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& doc,
                 const std::function<bool(int page)>& beforePage, double scaleX, double scaleY) {
    ShapedLines shaped;
    for (int page = 0; page < doc.pages.size(); ++page) {
        // Asked before the new page is started, so cancelling leaves no blank sheet at the end.
        // Pages already painted stay on the device.
        if (beforePage && !beforePage(page + 1))
            return false;
        // The device begins on its first page, so only later ones need a break.
        if (page > 0)
            device.newPage();
        // Saved and restored for each page, or the scale would multiply from page to page.
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, doc, page, shaped);
        painter.restore();
    }
    return true;
}

} // namespace hk
