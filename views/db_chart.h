#pragma once

#include "views/db_chart_axes.h"
#include "views/db_chart_mouse.h"
#include "views/db_chart_rows.h"

#include <QChartView>
#include <QColor>
#include <optional>
#include <utility>

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace hk {

class DataSource;

struct ChartSpec {
    QString title;      // empty: no title
    QString seriesName; // Series1 ... Series7
    QString labelColumn;
    QString valueColumn;
    QColor colour;
    // Line chart over row positions, zoomed and scrolled horizontally; or the
    // station strip: a horizontal area chart, rows downward, zoomed vertically.
    bool stationStrip = false;
};

// A chart that re-reads its data set whenever the data set is opened. Rows stand
// at 0, 1, 2... along the row axis (horizontal, or downward for the station strip);
// a row without a value is left out and the line joins its neighbours.
class DbChart : public QChartView, private ChartGestureTarget {
    Q_OBJECT
public:
    DbChart(const QString& name, DataSource& source, ChartSpec definition, QWidget* parent);

    const ChartSpec& definition() const { return definition_; }

    // What the chart holds: the points as (row, value), or (pass, row) for the
    // station strip; one label per row; the ranges of the row axis (the one the
    // mouse zooms and scrolls) and of the value axis. The series holds only the
    // points of the rows in the row axis's range and one beyond each end.
    int pointCount() const;
    QList<QPointF> points() const;
    const QStringList& labels() const { return labels_; }
    AxisRange rowAxisRange() const;
    AxisRange valueAxisRange() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildLineChart();
    void buildStationStrip();
    void readRows();
    void clearRows();
    void showRows(const QStringList& labels, const QList<QPointF>& points);
    void computeAutomaticRanges(const QList<QPointF>& shown);
    void installRowAxis(AxisRange range);
    int labelStepFor(AxisRange range) const;
    bool labelsFitRange() const;
    void followRange();
    std::pair<qsizetype, qsizetype> seriesWindowFor(AxisRange range) const;
    void fillSeries(AxisRange range);
    void updateMargins();
    qreal plotLengthAlongRows() const;
    qreal rowValueAt(QPoint viewportPoint) const;

    void zoomBetween(QPoint from, QPoint to) override;
    void undoZoom() override;
    void scrollBy(QPoint movement) override;

    DataSource& source_;
    ChartSpec definition_;
    QChart* chart_;
    QLineSeries* line_ = nullptr;     // the line, or the strip's outline
    QLineSeries* baseline_ = nullptr; // the strip's left edge
    QAreaSeries* area_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    QCategoryAxis* rowAxis_ = nullptr;
    QStringList labels_;
    // Rows read while the chart was hidden: drawn when it is next shown, since
    // laying out a chart nobody sees is most of what a refresh would cost.
    std::optional<ChartRows> unshownRows_;
    int labelStep_ = 1;
    QList<int> labelledRows_;
    bool followQueued_ = false;
    QList<QPointF> points_;                        // every point read, in row order
    std::pair<qsizetype, qsizetype> seriesWindow_; // the part of points_ in the series
    AxisRange autoRowRange_;
    AxisRange autoValueRange_;
    ChartMouse mouse_;
};

} // namespace hk
