// SPDX-License-Identifier: GPL-3.0-or-later
// Where a chart's parts go and how they are drawn.
#include "views/db_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <vector>

namespace hk {
namespace {

constexpr qreal kMarkerRadius = 5;
constexpr qreal kTitleGap = 4;
constexpr qreal kLabelGap = 4;     // between a label and the plot
constexpr qreal kLabelSpacing = 2; // between neighbouring labels along the row axis
const QColor kGridColour(224, 224, 224);
const QColor kAxisColour(140, 140, 140);
const QColor kLabelColour(64, 64, 64);

// Where along the plot a value of the range stands, from start to start + length.
qreal along(qreal value, AxisRange range, qreal start, qreal length) {
    return start + (value - range.min) / (range.max - range.min) * length;
}

// Each pixel gets one circle: a hundred years of days put many on the same pixel.
class MarkerStamp {
public:
    MarkerStamp(QPainter& painter, const QImage& marker, const QRectF& plot)
        : painter_(painter), marker_(marker), plot_(plot.toAlignedRect()),
          stamped_(std::size_t(std::max(plot_.width(), 0) + 1) *
                   std::size_t(std::max(plot_.height(), 0) + 1)) {}

    void at(QPointF centre) {
        const int x = int(std::lround(centre.x())) - plot_.left();
        const int y = int(std::lround(centre.y())) - plot_.top();
        if (x < 0 || y < 0 || x > plot_.width() || y > plot_.height())
            return;
        const std::size_t index = std::size_t(y) * std::size_t(plot_.width() + 1) + std::size_t(x);
        if (stamped_[index])
            return;
        stamped_[index] = true;
        painter_.drawImage(QPointF(centre.x() - kMarkerRadius, centre.y() - kMarkerRadius), marker_);
    }

private:
    QPainter& painter_;
    const QImage& marker_;
    QRect plot_;
    std::vector<bool> stamped_;
};

} // namespace

// A filled circle, drawn once at the screen's pixel density and set down per point.
QImage DbChart::markerImage(const QColor& colour, qreal density) {
    const qreal diameter = 2 * kMarkerRadius;
    const int side = int(std::ceil(diameter * density));
    QImage circle(side, side, QImage::Format_ARGB32_Premultiplied);
    circle.setDevicePixelRatio(density);
    circle.fill(Qt::transparent);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    return circle;
}

// A line chart: the margins, the title, the value labels on the left and the
// turned row labels below; the strip: the margins and the station names on the
// left. What is left is the plot.
DbChart::Layout DbChart::computeLayout() const {
    const QFontMetricsF labels(labelFont_);
    const qreal width = this->width();
    const qreal height = this->height();
    const bool strip = definition_.stationStrip;
    const qreal left = std::round(width * (strip ? 0.20 : 0.03));
    const qreal right = width - left;
    const qreal top = std::round(height * (strip ? 0.01 : 0.04));
    const qreal bottom = height - (strip ? 0 : top);
    // Half a label's height of room where an end label stands beside the plot.
    const qreal halfLabel = labels.height() / 2;

    Layout layout;
    QRectF plot;
    if (strip) {
        plot.setTop(top + halfLabel);
        plot.setBottom(bottom - halfLabel);
    } else {
        qreal plotTop = top + halfLabel;
        if (!definition_.title.isEmpty()) {
            layout.title = QRectF(left, top, right - left, QFontMetricsF(titleFont_).height());
            plotTop = layout.title.bottom() + kTitleGap + halfLabel;
        }
        plot.setTop(plotTop);
        qreal widest = 0;
        for (const QString& text : tickTexts(valueScale_))
            widest = std::max(widest, labelTexts_.widthOf(text));
        plot.setLeft(left + widest + kLabelGap);
        plot.setRight(right);
    }
    const qreal lengthAlongRows = strip ? plot.height() : plot.width();
    const int step = labelStep(labels.height() + kLabelSpacing, lengthAlongRows, rowRange_);
    layout.labelledRows = hk::labelledRows(int(labels_.size()), step, rowRange_);
    qreal rowLabelsWidth = 0;
    for (const int row : std::as_const(layout.labelledRows))
        rowLabelsWidth = std::max(rowLabelsWidth, labelTexts_.widthOf(labels_.at(row)));
    if (strip) {
        plot.setLeft(left + rowLabelsWidth + kLabelGap);
        plot.setRight(right);
    } else {
        plot.setBottom(bottom - rowLabelsWidth - kLabelGap);
    }
    if (plot.width() <= 0 || plot.height() <= 0)
        return {layout.title, QRectF(), {}};
    layout.plot = plot;
    return layout;
}

// The points of the rows inside the range and one row beyond each end, as an
// index range into points_, which is in row order.
std::pair<qsizetype, qsizetype> DbChart::drawnWindow() const {
    const bool downward = definition_.stationStrip;
    const auto rowOf = [downward](const QPointF& point) { return downward ? point.y() : point.x(); };
    const qreal from = std::floor(rowRange_.min) - 1;
    const qreal to = std::ceil(rowRange_.max) + 1;
    const auto first = std::lower_bound(points_.begin(), points_.end(), from,
                                        [&](const QPointF& point, qreal row) { return rowOf(point) < row; });
    const auto end = std::upper_bound(first, points_.end(), to,
                                      [&](qreal row, const QPointF& point) { return row < rowOf(point); });
    return {first - points_.begin(), end - points_.begin()};
}

QPointF DbChart::pixelOf(QPointF point, const QRectF& plot) const {
    const AxisRange values = valueScale_.range;
    if (definition_.stationStrip)
        return {along(point.x(), values, plot.left(), plot.width()),
                along(point.y(), rowRange_, plot.top(), plot.height())};
    return {along(point.x(), rowRange_, plot.left(), plot.width()),
            along(point.y(), values, plot.bottom(), -plot.height())};
}

void DbChart::render(QPainter& painter) const {
    painter.fillRect(rect(), Qt::white);
    const Layout& parts = layout();
    if (!parts.title.isEmpty()) {
        painter.setFont(titleFont_);
        painter.setPen(Qt::black);
        const QSizeF size = titleText_.size();
        painter.drawStaticText(QPointF(parts.title.center().x() - size.width() / 2, parts.title.top()),
                               titleText_);
    }
    if (parts.plot.isEmpty())
        return;
    painter.setFont(labelFont_);
    drawValueAxis(painter, parts.plot);
    drawRowAxis(painter, parts.plot, parts.labelledRows);
    painter.setRenderHint(QPainter::Antialiasing);
    if (definition_.stationStrip)
        drawStrip(painter, parts.plot);
    else
        drawLine(painter, parts.plot);
}

// Grid lines and labels at the ticks; the strip's axis has neither.
void DbChart::drawValueAxis(QPainter& painter, const QRectF& plot) const {
    const QStringList texts = tickTexts(valueScale_);
    QList<qreal> heights;
    QList<QLineF> grid;
    for (const qreal tick : valueScale_.ticks) {
        heights.append(std::round(along(tick, valueScale_.range, plot.bottom(), -plot.height())));
        grid.append(QLineF(plot.left(), heights.back(), plot.right(), heights.back()));
    }
    painter.setPen(kGridColour);
    painter.drawLines(grid);
    painter.setPen(kLabelColour);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const qreal y = heights[i];
        const QStaticText text = labelTexts_.of(texts[i]);
        const QSizeF size = text.size();
        painter.drawStaticText(QPointF(plot.left() - kLabelGap - size.width(), y - size.height() / 2), text);
    }
    if (!definition_.stationStrip) {
        painter.setPen(kAxisColour);
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    }
}

// The row labels: turned to read upwards below the line charts, station names
// beside the strip; a grid line at each labelled row of a line chart.
void DbChart::drawRowAxis(QPainter& painter, const QRectF& plot, const QList<int>& rows) const {
    const bool strip = definition_.stationStrip;
    if (!strip) {
        QList<QLineF> grid;
        grid.reserve(rows.size());
        for (const int row : rows) {
            const qreal x = std::round(along(row, rowRange_, plot.left(), plot.width()));
            grid.append(QLineF(x, plot.top(), x, plot.bottom()));
        }
        painter.setPen(kGridColour);
        painter.drawLines(grid);
    }
    painter.setPen(kAxisColour);
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    painter.setPen(kLabelColour);
    if (strip) {
        for (const int row : rows) {
            const QStaticText text = labelTexts_.of(labels_.at(row));
            const QSizeF size = text.size();
            const qreal y = along(row, rowRange_, plot.top(), plot.height());
            painter.drawStaticText(QPointF(plot.left() - kLabelGap - size.width(), y - size.height() / 2),
                                   text);
        }
        return;
    }
    // Turned a quarter to the left, a widget point (x, y) is (-y, x).
    painter.save();
    painter.rotate(-90);
    for (const int row : rows) {
        const QStaticText text = labelTexts_.of(labels_.at(row));
        const QSizeF size = text.size();
        const qreal x = along(row, rowRange_, plot.left(), plot.width());
        painter.drawStaticText(QPointF(-(plot.bottom() + kLabelGap) - size.width(), x - size.height() / 2),
                               text);
    }
    painter.restore();
}

// The line stays inside the plot; a circle whose centre is inside is drawn whole.
void DbChart::drawLine(QPainter& painter, const QRectF& plot) const {
    const auto [first, end] = drawnWindow();
    QPolygonF line;
    line.reserve(end - first);
    for (qsizetype i = first; i < end; ++i)
        line.append(pixelOf(points_[i], plot));
    painter.save();
    painter.setClipRect(plot);
    painter.setPen(QPen(definition_.colour, 1));
    painter.drawPolyline(line);
    painter.restore();
    MarkerStamp stamp(painter, marker_, plot);
    for (const QPointF& centre : std::as_const(line))
        stamp.at(centre);
}

// The area between the left edge and the outline through (pass, row), in the series colour.
void DbChart::drawStrip(QPainter& painter, const QRectF& plot) const {
    const auto [first, end] = drawnWindow();
    if (first == end)
        return;
    QPolygonF area;
    area.reserve(end - first + 2);
    area.append(pixelOf(QPointF(0, points_[first].y()), plot));
    for (qsizetype i = first; i < end; ++i)
        area.append(pixelOf(points_[i], plot));
    area.append(pixelOf(QPointF(0, points_[end - 1].y()), plot));
    painter.save();
    painter.setClipRect(plot);
    painter.setPen(QPen(definition_.colour, 1));
    painter.setBrush(definition_.colour);
    painter.drawPolygon(area);
    painter.restore();
}

} // namespace hk
