#include "views/db_chart.h"

#include "controls/busy_cursor.h"
#include "controls/data_source.h"
#include "store/data_set.h"
#include "views/db_chart_rows.h"

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace hk {
namespace {

// The circles' radius in pixels.
constexpr qreal kMarkerRadius = 5;
constexpr qreal kLabelGap = 2;

// A filled circle of the given diameter, at the screen's own pixel density so that
// it is set down pixel for pixel.
QImage circleImage(const QColor& colour, qreal diameter) {
    const qreal density = qApp ? qApp->devicePixelRatio() : 1.0;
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

// Enough decimals for the tick interval, no more: 10000 steps, 22.5 BMI.
QString labelFormatFor(const QValueAxis& axis) {
    const qreal interval = (axis.max() - axis.min()) / std::max(axis.tickCount() - 1, 1);
    const int decimals = interval > 0 ? std::max(0, int(-std::floor(std::log10(interval) + 1e-9))) : 0;
    return QStringLiteral("%.%1f").arg(decimals);
}

} // namespace

DbChart::DbChart(const QString& name, DataSource& source, ChartSpec definition, QWidget* parent)
    : QChartView(new QChart, parent), source_(source), definition_(std::move(definition)), chart_(chart()),
      mouse_(*viewport(), *this, definition_.stationStrip) {
    setObjectName(name);
    setRubberBand(QChartView::NoRubberBand);
    // Series and axes are replaced as the range moves: a partial repaint left
    // bits of the old ones standing.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(Qt::white);
    chart_->legend()->hide();
    chart_->setBackgroundBrush(Qt::white);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setBackgroundRoundness(0);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    if (!definition_.title.isEmpty()) {
        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPixelSize(16);
        chart_->setTitleFont(titleFont);
        chart_->setTitleBrush(Qt::black);
        chart_->setTitle(definition_.title);
    }
    if (definition_.stationStrip)
        buildStationStrip();
    else
        buildLineChart();
    showRows({}, {});
    connect(chart_, &QChart::plotAreaChanged, this, &DbChart::followRange);

    DataSet& data = source_.dataSet();
    connect(&data, &DataSet::opened, this, &DbChart::readRows);
    connect(&data, &DataSet::closed, this, &DbChart::clearRows);
    if (data.isActive())
        readRows();
}

int DbChart::pointCount() const {
    return static_cast<int>(points().size());
}

QList<QPointF> DbChart::points() const {
    return unshownRows_ ? unshownRows_->points : points_;
}

AxisRange DbChart::rowAxisRange() const {
    return {rowAxis_->min(), rowAxis_->max()};
}

AxisRange DbChart::valueAxisRange() const {
    return {valueAxis_->min(), valueAxis_->max()};
}

void DbChart::buildLineChart() {
    line_ = new QLineSeries;
    line_->setName(definition_.seriesName);
    line_->setPen(QPen(definition_.colour, 1));
    line_->setPointsVisible(true);
    // The series' own circle, drawn once into an image: a hundred years of months
    // are 1,200 circles a chart, and an image is set down much faster than a circle
    // is drawn. The image fills a box as wide as the drawn circle.
    line_->setMarkerSize(2 * kMarkerRadius);
    line_->setLightMarker(circleImage(definition_.colour, 2 * kMarkerRadius));
    chart_->addSeries(line_);
    valueAxis_ = new QValueAxis;
    chart_->addAxis(valueAxis_, Qt::AlignLeft);
    line_->attachAxis(valueAxis_);
}

void DbChart::buildStationStrip() {
    line_ = new QLineSeries;
    baseline_ = new QLineSeries;
    area_ = new QAreaSeries(line_, baseline_);
    area_->setName(definition_.seriesName);
    area_->setPen(QPen(definition_.colour, 1));
    area_->setBrush(definition_.colour);
    chart_->addSeries(area_);
    valueAxis_ = new QValueAxis;
    valueAxis_->setLabelsVisible(false);
    valueAxis_->setGridLineVisible(false);
    chart_->addAxis(valueAxis_, Qt::AlignBottom);
    area_->attachAxis(valueAxis_);
}

void DbChart::readRows() {
    BusyCursor busy;
    ChartRows rows = readChartRows(source_.dataSet(), definition_.labelColumn, definition_.valueColumn,
                                   definition_.stationStrip);
    if (isVisible()) {
        unshownRows_.reset();
        showRows(rows.labels, rows.points);
        return;
    }
    labels_ = rows.labels;
    unshownRows_ = std::move(rows);
}

void DbChart::clearRows() {
    if (isVisible()) {
        unshownRows_.reset();
        showRows({}, {});
        return;
    }
    labels_.clear();
    unshownRows_ = ChartRows{};
}

void DbChart::showEvent(QShowEvent* event) {
    if (unshownRows_) {
        const BusyCursor busy;
        const ChartRows rows = std::move(*unshownRows_);
        unshownRows_.reset();
        showRows(rows.labels, rows.points);
    }
    QChartView::showEvent(event);
}

// A new reading shows all rows again: zoom and scroll end with it. The axes are
// set while the series are empty and the points go in last: every change of a
// range lays out all the points there are again.
void DbChart::showRows(const QStringList& labels, const QList<QPointF>& points) {
    labels_ = labels;
    points_ = points;
    line_->clear();
    if (baseline_)
        baseline_->clear();
    seriesWindow_ = {};
    computeAutomaticRanges(points_);
    installRowAxis(autoRowRange_);
    valueAxis_->setRange(autoValueRange_.min, autoValueRange_.max);
    fillSeries(autoRowRange_);
}

// The points of the rows inside the range and one row beyond each end, so that
// the line runs on to the plot's edges; as an index range into points_, which
// is in row order.
std::pair<qsizetype, qsizetype> DbChart::seriesWindowFor(AxisRange range) const {
    const bool downward = definition_.stationStrip;
    const auto rowOf = [downward](const QPointF& point) { return downward ? point.y() : point.x(); };
    const qreal from = std::floor(range.min) - 1;
    const qreal to = std::ceil(range.max) + 1;
    const auto first = std::lower_bound(points_.begin(), points_.end(), from,
                                        [&](const QPointF& point, qreal row) { return rowOf(point) < row; });
    const auto end = std::upper_bound(first, points_.end(), to,
                                      [&](qreal row, const QPointF& point) { return row < rowOf(point); });
    return {first - points_.begin(), end - points_.begin()};
}

// Only what the plot shows goes into the series: a zoomed chart lays out and
// draws a few hundred points, not a hundred years of them, and none outside.
void DbChart::fillSeries(AxisRange range) {
    const auto window = seriesWindowFor(range);
    if (window == seriesWindow_)
        return;
    seriesWindow_ = window;
    const QList<QPointF> shown = points_.mid(window.first, window.second - window.first);
    line_->replace(shown);
    if (baseline_) {
        QList<QPointF> edge;
        edge.reserve(shown.size());
        for (const QPointF& point : shown)
            edge.append(QPointF(0, point.y()));
        baseline_->replace(edge);
    }
}

void DbChart::computeAutomaticRanges(const QList<QPointF>& shown) {
    autoRowRange_ = rowRange(int(labels_.size()));
    const AxisRange values = definition_.stationStrip ? passRange(shown) : valueRange(shown);
    valueAxis_->setRange(values.min, values.max);
    if (!definition_.stationStrip) {
        valueAxis_->applyNiceNumbers();
        valueAxis_->setLabelFormat(labelFormatFor(*valueAxis_));
    }
    autoValueRange_ = valueAxisRange();
}

// The axis is built apart from the chart and put in place of the old one: labels
// added to a shown axis relayout it once per label.
void DbChart::installRowAxis(AxisRange range) {
    labelStep_ = labelStepFor(range);
    labelledRows_ = labelledRows(int(labels_.size()), labelStep_, range);
    QCategoryAxis* axis = makeRowLabelAxis(labels_, labelledRows_, labelStep_);
    axis->setTruncateLabels(false); // a label is left out rather than cut short
    if (definition_.stationStrip)
        axis->setReverse(true);
    else
        axis->setLabelsAngle(-90);
    if (rowAxis_) {
        chart_->removeAxis(rowAxis_);
        delete rowAxis_;
    }
    rowAxis_ = axis;
    chart_->addAxis(rowAxis_, definition_.stationStrip ? Qt::AlignLeft : Qt::AlignBottom);
    if (area_)
        area_->attachAxis(rowAxis_);
    else
        line_->attachAxis(rowAxis_);
    rowAxis_->setRange(range.min, range.max);
    connect(rowAxis_, &QValueAxis::rangeChanged, this, &DbChart::followRange);
}

int DbChart::labelStepFor(AxisRange range) const {
    // Turned labels and stacked station names both take one line's height along the axis.
    const qreal extent = QFontMetricsF(rowAxis_ ? rowAxis_->labelsFont() : font()).height() + kLabelGap;
    return labelStep(extent, plotLengthAlongRows(), range);
}

bool DbChart::labelsFitRange() const {
    const AxisRange range = rowAxisRange();
    const int step = labelStepFor(range);
    return step == labelStep_ && labelledRows(int(labels_.size()), step, range) == labelledRows_;
}

// After a zoom, a scroll or a resize the labels may crowd, leave room for more,
// or other rows come into the range, and the series holds other points. The
// axis is not replaced from inside its own notice.
void DbChart::followRange() {
    if (followQueued_ || (labelsFitRange() && seriesWindowFor(rowAxisRange()) == seriesWindow_))
        return;
    followQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            followQueued_ = false;
            if (!labelsFitRange())
                installRowAxis(rowAxisRange());
            fillSeries(rowAxisRange());
        },
        Qt::QueuedConnection);
}

void DbChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    updateMargins();
}

void DbChart::updateMargins() {
    const QSizeF size = chart_->size();
    const qreal width = size.width();
    const qreal height = size.height();
    if (definition_.stationStrip)
        chart_->setMargins(QMargins(qRound(width * 0.20), qRound(height * 0.01), qRound(width * 0.20), 0));
    else
        chart_->setMargins(QMargins(qRound(width * 0.03), qRound(height * 0.04), qRound(width * 0.03),
                                    qRound(height * 0.04)));
}

qreal DbChart::plotLengthAlongRows() const {
    const QRectF plot = chart_->plotArea();
    return definition_.stationStrip ? plot.height() : plot.width();
}

} // namespace hk
