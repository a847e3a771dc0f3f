// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/db_chart.h"

#include "controls/busy_cursor.h"
#include "controls/data_source.h"
#include "controls/kept_picture.h"
#include "store/data_set.h"
#include "views/db_chart_rows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace hk {

namespace {

const QEvent::Type kDrawWhenIdle = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

DbChart::DbChart(const QString& name, DataSource& source, ChartSpec definition, QWidget* parent)
    : QWidget(parent), source_(source), definition_(std::move(definition)),
      mouse_(*this, *this, definition_.stationStrip) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent); // the picture covers every pixel
    takeFonts();
    marker_ = markerImage(definition_.colour, devicePixelRatioF());
    showRows({}, {});

    DataSet& data = source_.dataSet();
    connect(&data, &DataSet::opened, this, &DbChart::readRows);
    connect(&data, &DataSet::closed, this, [this] { showRows({}, {}); });
    if (data.isActive())
        readRows();
}

void DbChart::readRows() {
    const BusyCursor busy;
    ChartRows rows = readChartRows(source_.dataSet(), definition_.labelColumn, definition_.valueColumn,
                                   definition_.stationStrip);
    showRows(std::move(rows.labels), std::move(rows.points));
}

// A new reading shows all rows again: zoom and scroll end with it.
void DbChart::showRows(QStringList labels, QList<QPointF> points) {
    labels_ = std::move(labels);
    points_ = std::move(points);
    autoRowRange_ = rowRange(int(labels_.size()));
    valueScale_ = definition_.stationStrip ? plainScale(passRange(points_)) : niceScale(valueRange(points_));
    setRowRange(autoRowRange_);
}

void DbChart::setRowRange(AxisRange range) {
    rowRange_ = range;
    redraw();
}

// Nothing is laid out or drawn here. A shown chart draws at its next paint; a
// hidden one that has been shown draws once the event loop has nothing else to
// do, so that showing its page again only sets the picture down. One never shown
// keeps no picture.
void DbChart::redraw() {
    layout_.reset();
    pictureCurrent_ = false;
    if (isVisible())
        update();
    else
        drawWhenIdle();
}

void DbChart::drawWhenIdle() {
    if (drawingPosted_ || picture_.isNull())
        return;
    drawingPosted_ = true;
    // After the window's own events and the reading of waiting lists, like those.
    QCoreApplication::postEvent(this, new QEvent(kDrawWhenIdle), Qt::LowEventPriority);
}

void DbChart::customEvent(QEvent* event) {
    if (event->type() != kDrawWhenIdle)
        return QWidget::customEvent(event);
    drawingPosted_ = false;
    // Shown meanwhile: its paint draws; changed again: it posted again.
    if (!isVisible() && !size().isEmpty())
        drawPicture();
}

// The picture at the present size and pixel density, drawn again when it is not current.
void DbChart::drawPicture() {
    if (fitPicture(picture_, size(), devicePixelRatioF()))
        pictureCurrent_ = false;
    if (pictureCurrent_)
        return;
    pictureCurrent_ = true;
    labelTexts_.startRound();
    QPainter onPicture(&picture_);
    render(onPicture);
}

void DbChart::paintEvent(QPaintEvent* event) {
    drawPicture();
    QPainter painter(this);
    setPictureDown(painter, picture_, event->rect());
}

// Hidden before the paint that would have drawn it.
void DbChart::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!pictureCurrent_)
        drawWhenIdle();
}

void DbChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    redraw();
}

void DbChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        takeFonts();
        redraw();
    }
}

// The window's font family; the title one line in bold at 16 pixels.
void DbChart::takeFonts() {
    titleFont_ = labelFont_ = font();
    titleFont_.setBold(true);
    titleFont_.setPixelSize(16);
    labelFont_.setPixelSize(11);
    labelTexts_.setFont(labelFont_);
    titleText_ = QStaticText(definition_.title);
    titleText_.setTextFormat(Qt::PlainText);
    titleText_.prepare(QTransform(), titleFont_);
}

QRectF DbChart::plotArea() const {
    return layout().plot;
}

QList<int> DbChart::labelledRows() const {
    return layout().labelledRows;
}

QFont DbChart::labelFont() const {
    return labelFont_;
}

QList<QPointF> DbChart::drawnPoints() const {
    const auto [first, end] = drawnWindow();
    return points_.mid(first, end - first);
}

const DbChart::Layout& DbChart::layout() const {
    if (!layout_)
        layout_ = computeLayout();
    return *layout_;
}

} // namespace hk
