#include "views/db_chart.h"

#include "store/data_set.h"
#include "views/data_source.h"
#include "views/db_chart_rows.h"

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>

namespace hk {
namespace {

constexpr qreal kMarkerSize = 4;

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Enough decimals for the tick interval, no more: 10000 steps, 22.5 BMI.
QString labelFormatFor(const QValueAxis& axis)
{
    const qreal interval = (axis.max() - axis.min()) / std::max(axis.tickCount() - 1, 1);
    const int decimals = interval > 0 ? std::max(0, int(-std::floor(std::log10(interval) + 1e-9))) : 0;
    return QStringLiteral("%.%1f").arg(decimals);
}

} // namespace

DbChart::DbChart(const QString& name, DataSource& source, ChartSpec spec, QWidget* parent)
    : QChartView(new QChart, parent),
      source_(source),
      spec_(std::move(spec)),
      chart_(chart()),
      mouse_(*viewport(), *this, spec_.stationStrip)
{
    setObjectName(name);
    setRubberBand(QChartView::NoRubberBand);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(Qt::white);
    chart_->legend()->hide();
    chart_->setBackgroundBrush(Qt::white);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setBackgroundRoundness(0);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    if (!spec_.title.isEmpty()) {
        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPixelSize(16);
        chart_->setTitleFont(titleFont);
        chart_->setTitleBrush(Qt::black);
        chart_->setTitle(spec_.title);
    }
    if (spec_.stationStrip)
        buildStationStrip();
    else
        buildLineChart();
    installRowAxis({});
    applyAutomaticRanges();

    DataSet& data = source_.dataSet();
    connect(&data, &DataSet::opened, this, &DbChart::readRows);
    connect(&data, &DataSet::closed, this, &DbChart::clearRows);
    if (data.isActive())
        readRows();
}

int DbChart::pointCount() const
{
    return line_->count();
}

QList<QPointF> DbChart::points() const
{
    return line_->points();
}

AxisRange DbChart::rowAxisRange() const
{
    return {rowAxis_->min(), rowAxis_->max()};
}

AxisRange DbChart::valueAxisRange() const
{
    return {valueAxis_->min(), valueAxis_->max()};
}

void DbChart::buildLineChart()
{
    line_ = new QLineSeries;
    line_->setName(spec_.seriesName);
    line_->setPen(QPen(spec_.colour, 1));
    line_->setPointsVisible(true);
    line_->setMarkerSize(kMarkerSize);
    chart_->addSeries(line_);
    valueAxis_ = new QValueAxis;
    chart_->addAxis(valueAxis_, Qt::AlignLeft);
    line_->attachAxis(valueAxis_);
}

void DbChart::buildStationStrip()
{
    line_ = new QLineSeries;
    baseline_ = new QLineSeries;
    area_ = new QAreaSeries(line_, baseline_);
    area_->setName(spec_.seriesName);
    area_->setPen(QPen(spec_.colour, 1));
    area_->setBrush(spec_.colour);
    chart_->addSeries(area_);
    valueAxis_ = new QValueAxis;
    valueAxis_->setLabelsVisible(false);
    valueAxis_->setGridLineVisible(false);
    chart_->addAxis(valueAxis_, Qt::AlignBottom);
    area_->attachAxis(valueAxis_);
}

void DbChart::readRows()
{
    BusyCursor busy;
    const ChartRows rows = readChartRows(source_.dataSet(), spec_.labelColumn, spec_.valueColumn, spec_.stationStrip);
    showRows(rows.labels, rows.points);
}

void DbChart::clearRows()
{
    showRows({}, {});
}

void DbChart::showRows(const QStringList& labels, const QList<QPointF>& points)
{
    labels_ = labels;
    line_->replace(points);
    if (baseline_) {
        QList<QPointF> edge;
        edge.reserve(points.size());
        for (const QPointF& point : points)
            edge.append(QPointF(0, point.y()));
        baseline_->replace(edge);
    }
    installRowAxis(labels_);
    applyAutomaticRanges();
}

void DbChart::installRowAxis(const QStringList& labels)
{
    // Built apart from the chart: labels added to a shown axis relayout it one by one.
    QCategoryAxis* axis = makeRowLabelAxis(labels);
    if (spec_.stationStrip) {
        axis->setReverse(true);
        // Station names may reach into the margin rather than lose their ends.
        axis->setTruncateLabels(false);
    } else {
        axis->setLabelsAngle(-90);
    }
    if (rowAxis_) {
        chart_->removeAxis(rowAxis_);
        delete rowAxis_;
    }
    rowAxis_ = axis;
    chart_->addAxis(rowAxis_, spec_.stationStrip ? Qt::AlignLeft : Qt::AlignBottom);
    if (area_)
        area_->attachAxis(rowAxis_);
    else
        line_->attachAxis(rowAxis_);
}

void DbChart::applyAutomaticRanges()
{
    const QList<QPointF> shown = line_->points();
    autoRowRange_ = rowRange(int(labels_.size()));
    rowAxis_->setRange(autoRowRange_.min, autoRowRange_.max);
    const AxisRange values = spec_.stationStrip ? passRange(shown) : valueRange(shown);
    valueAxis_->setRange(values.min, values.max);
    if (!spec_.stationStrip) {
        valueAxis_->applyNiceNumbers();
        valueAxis_->setLabelFormat(labelFormatFor(*valueAxis_));
    }
    autoValueRange_ = valueAxisRange();
}

void DbChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    updateMargins();
}

void DbChart::updateMargins()
{
    const QSizeF size = chart_->size();
    const qreal width = size.width();
    const qreal height = size.height();
    if (spec_.stationStrip)
        chart_->setMargins(QMargins(qRound(width * 0.20), qRound(height * 0.01), qRound(width * 0.20), 0));
    else
        chart_->setMargins(QMargins(qRound(width * 0.03), qRound(height * 0.04), qRound(width * 0.03),
                                    qRound(height * 0.04)));
}

void DbChart::mousePressEvent(QMouseEvent* event)
{
    if (!mouse_.press(*event))
        QChartView::mousePressEvent(event);
}

void DbChart::mouseMoveEvent(QMouseEvent* event)
{
    if (!mouse_.move(*event))
        QChartView::mouseMoveEvent(event);
}

void DbChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mouse_.release(*event))
        QChartView::mouseReleaseEvent(event);
}

qreal DbChart::rowValueAt(QPoint viewportPoint) const
{
    const QPointF at = chart_->mapFromScene(mapToScene(viewportPoint));
    const QRectF plot = chart_->plotArea();
    if (spec_.stationStrip)
        return valueAtPixel(at.y(), plot.top(), plot.height(), rowAxisRange());
    return valueAtPixel(at.x(), plot.left(), plot.width(), rowAxisRange());
}

void DbChart::zoomBetween(QPoint from, QPoint to)
{
    const qreal a = rowValueAt(from);
    const qreal b = rowValueAt(to);
    rowAxis_->setRange(std::min(a, b), std::max(a, b));
}

void DbChart::undoZoom()
{
    rowAxis_->setRange(autoRowRange_.min, autoRowRange_.max);
    valueAxis_->setRange(autoValueRange_.min, autoValueRange_.max);
}

void DbChart::scrollBy(QPoint movement)
{
    const QRectF plot = chart_->plotArea();
    const qreal pixels = spec_.stationStrip ? movement.y() : movement.x();
    const qreal length = spec_.stationStrip ? plot.height() : plot.width();
    if (length <= 0)
        return;
    const AxisRange range = rowAxisRange();
    const qreal shift = -pixels * (range.max - range.min) / length;
    rowAxis_->setRange(range.min + shift, range.max + shift);
}

} // namespace hk
