// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/db_chart_axes.h"
#include "views/db_chart_mouse.h"
#include "views/shaped_texts.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <utility>

class QPainter;

namespace hk {

class DataSource;

struct ChartSpec {
    QString title; // empty: no title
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
//
// It draws itself with a painter, into a picture kept until the rows, a range or
// the size change: laying a chart out costs more than reading its rows, and a
// paint only sets the kept picture down. Once shown, a hidden chart draws its
// changed picture when the event loop is idle.
class DbChart : public QWidget, private ChartGestureTarget {
    Q_OBJECT
public:
    DbChart(const QString& name, DataSource& source, ChartSpec definition, QWidget* parent);

    const ChartSpec& definition() const { return definition_; }
    DataSource& dataSource() const { return source_; }

    // What the chart holds: the points as (row, value), or (pass, row) for the
    // station strip; one label per row; the ranges of the row axis (the one the
    // mouse zooms and scrolls) and of the value axis.
    int pointCount() const { return int(points_.size()); }
    const QList<QPointF>& points() const { return points_; }
    const QStringList& labels() const { return labels_; }
    AxisRange rowAxisRange() const { return rowRange_; }
    AxisRange valueAxisRange() const { return valueScale_.range; }

    // How it is drawn at its present size: the plot's rectangle in the chart's
    // pixels, the rows whose label is written (inside the row range, apart enough
    // not to overlap), the labels' font, and the points drawn: those of the rows
    // in the row range and one beyond each end, so the line runs on to the edges.
    QRectF plotArea() const;
    QList<int> labelledRows() const;
    QFont labelFont() const;
    QList<QPointF> drawnPoints() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void customEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where the parts go for the present size, ranges and labels.
    struct Layout {
        QRectF title;
        QRectF plot;
        QList<int> labelledRows;
    };

    static QImage markerImage(const QColor& colour, qreal density);
    void takeFonts();
    void readRows();
    void showRows(QStringList labels, QList<QPointF> points);
    void setRowRange(AxisRange range);
    void redraw();
    void drawWhenIdle();
    void drawPicture();
    const Layout& layout() const;
    Layout computeLayout() const;
    std::pair<qsizetype, qsizetype> drawnWindow() const;
    QPointF pixelOf(QPointF point, const QRectF& plot) const;
    void render(QPainter& painter) const;
    void drawValueAxis(QPainter& painter, const QRectF& plot) const;
    void drawRowAxis(QPainter& painter, const QRectF& plot, const QList<int>& rows) const;
    void drawLine(QPainter& painter, const QRectF& plot) const;
    void drawStrip(QPainter& painter, const QRectF& plot) const;
    qreal rowValueAt(QPoint point) const;

    void zoomBetween(QPoint from, QPoint to) override;
    void undoZoom() override;
    void scrollBy(QPoint movement) override;

    DataSource& source_;
    ChartSpec definition_;
    QFont titleFont_;
    QFont labelFont_;
    mutable ShapedTexts labelTexts_{labelFont_};
    QImage marker_; // the point's circle, set down once per point
    QStringList labels_;
    QList<QPointF> points_; // every point read, in row order
    AxisRange autoRowRange_;
    AxisRange rowRange_;
    ValueScale valueScale_;
    mutable std::optional<Layout> layout_; // worked out when first needed
    QStaticText titleText_;
    QPixmap picture_;
    bool pictureCurrent_ = false; // false: to be drawn again before it is shown
    bool drawingPosted_ = false;  // a drawing when idle is on its way
    ChartMouse mouse_;
};

} // namespace hk
