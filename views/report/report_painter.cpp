#include "views/report/report_painter.h"

#include "controls/glyph_fallback.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <deque>

namespace hk {
namespace {

const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kMuted(0x5f, 0x66, 0x70);
const QColor kRule(0x4a, 0x52, 0x5e);
const QColor kHairline(0xd6, 0xda, 0xe0);
const QColor kHeadingFill(0xe6, 0xea, 0xef);
const QColor kShade(0xf5, 0xf7, 0xfa);
constexpr double kPadMm = 1.6;        // inside a cell
constexpr double kHeadingPadMm = 0.6; // headings use nearly the whole width

// Millimetres on the painter's device.
class Sheet {
public:
    Sheet(QPainter& painter, const ReportDefinition& def)
        : p_(painter), def_(def), sx_(painter.device()->logicalDpiX() / 25.4),
          sy_(painter.device()->logicalDpiY() / 25.4) {}

    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(x * sx_, y * sy_, w * sx_, h * sy_);
    }

    // The few fonts of a page, each made once.
    const QFont& font(double pt, bool bold = false) {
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

    // One line, cut short with "…" when too wide; shaped once when it fits.
    void text(double x, double y, double w, double h, const QString& text, const QFont& font,
              Qt::Alignment align, const QColor& colour = kInk) {
        if (text.isEmpty())
            return;
        const QRectF area = rect(x, y, w, h);
        QTextLayout layout(text, font, p_.device());
        QTextLine line = layOut(layout);
        if (line.naturalTextWidth() > area.width()) {
            layout.setText(QFontMetricsF(font, p_.device()).elidedText(text, Qt::ElideRight, area.width()));
            line = layOut(layout);
        }
        double left = area.left();
        if (align & Qt::AlignRight)
            left = area.right() - line.naturalTextWidth();
        else if (align & Qt::AlignHCenter)
            left = area.center().x() - line.naturalTextWidth() / 2;
        p_.setPen(colour);
        layout.draw(&p_, QPointF(left, area.center().y() - line.height() / 2));
    }

    void fill(double x, double y, double w, double h, const QColor& colour) {
        p_.fillRect(rect(x, y, w, h), colour);
    }

    void line(double x1, double y, double x2, const QColor& colour, double widthMm) {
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

    static QTextLine layOut(QTextLayout& layout) {
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(false);
        line.setLineWidth(1e9);
        layout.endLayout();
        return line;
    }

    QPainter& p_;
    const ReportDefinition& def_;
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
        const double titleHeight = textLineMm(def.titlePt) * 1.2;
        s.text(body.left(), y, body.width(), titleHeight, def.title, s.font(def.titlePt, true),
               Qt::AlignHCenter);
        y += titleHeight;
        const double infoHeight = textLineMm(def.headerPt);
        s.text(body.left(), y, body.width() / 2, infoHeight, name, s.font(def.headerPt), Qt::AlignLeft);
        s.text(body.center().x(), y, body.width() / 2, infoHeight, period, s.font(def.headerPt),
               Qt::AlignRight);
        s.line(body.left(), y + infoHeight + 0.8, body.right(), kRule, 0.35);
        return;
    }
    const double height = textLineMm(def.headerPt);
    s.text(body.left(), y, body.width() / 2, height, def.title, s.font(def.headerPt, true), Qt::AlignLeft);
    s.text(body.center().x(), y, body.width() / 2, height,
           name.isEmpty() ? period : name + QStringLiteral("\u3000\u3000") + period, s.font(def.headerPt),
           Qt::AlignRight, kMuted);
    s.line(body.left(), y + height + 0.6, body.right(), kRule, 0.2);
}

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
    if (row % 2 == 1)
        s.fill(g.body.left(), y, g.body.width(), g.row, kShade);
    const QStringList cells = doc.cells(row);
    for (int c = 0; c < cells.size(); ++c)
        s.text(g.columnLeft[c] + kPadMm, y, g.columnWidth[c] - 2 * kPadMm, g.row, cells[c], font,
               alignmentOf(doc.definition.columns[c].align));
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
    const double boxWidth = pad + labelWidth + valueWidth + 4 + noteWidth + pad;
    s.frame(g.body.left(), y, boxWidth, lineHeight * doc.totals().size() + 2, kRule, 0.25);
    y += 1;
    for (const ReportTotalLine& total : doc.totals()) {
        const double x = g.body.left() + pad;
        s.text(x, y, labelWidth, lineHeight, total.label, s.font(def.bodyPt + 0.5), Qt::AlignLeft);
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
    number.replace(QStringLiteral("%p"), QString::number(page + 1));
    number.replace(QStringLiteral("%n"), QString::number(doc.pages.size()));
    s.text(g.body.left(), g.body.bottom() - textLineMm(def.footerPt), g.body.width(),
           textLineMm(def.footerPt), number, s.font(def.footerPt), Qt::AlignHCenter, kMuted);
}

} // namespace

void paintReportPage(QPainter& painter, const ReportDocument& doc, int pageIndex) {
    const ReportGeometry& g = doc.geometry;
    const ReportPage& page = doc.pages[pageIndex];
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Sheet s(painter, doc.definition);
    paintHeader(s, doc, pageIndex);
    double y = g.headerBottom(pageIndex);
    if (page.heading) {
        paintHeading(s, doc, y);
        y += g.headingRow;
    }
    const QFont& body = s.font(doc.definition.bodyPt);
    if (doc.rowCount == 0 && pageIndex == 0) {
        s.text(g.body.left() + kPadMm, y, g.body.width(), g.row, doc.definition.emptyText, body,
               Qt::AlignLeft, kMuted);
        y += g.row;
    }
    for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row, y += g.row)
        paintRow(s, doc, row, y, body);
    if (page.totals)
        paintTotals(s, doc, y + 5);
    paintFooter(s, doc, pageIndex);
    painter.restore();
}

void setReportPage(QPagedPaintDevice& device, const ReportDocument& doc) {
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    device.setPageLayout(doc.definition.pageLayout());
}

bool paintReport(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& doc,
                 const std::function<bool(int page)>& beforePage, double scaleX, double scaleY) {
    for (int page = 0; page < doc.pages.size(); ++page) {
        if (beforePage && !beforePage(page + 1))
            return false;
        if (page > 0)
            device.newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        paintReportPage(painter, doc, page);
        painter.restore();
    }
    return true;
}

} // namespace hk
