// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/report_page_view.h"

#include "values/failure.h"
#include "views/report/report_document.h"
#include "views/report/report_painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace hk {
namespace {

// Shows the report's sheets in one tall scrolled column and keeps drawn pages as images.
// Scrolling, resizing and zooming all end in new scroll bar values or ranges; from these
// pagesInView works out which sheets paintEvent has to show. paintEvent takes each sheet from
// kept_, drawing it if needed, then starts a timer that draws the neighbours. Sheets too large to
// keep are painted straight onto the viewport. jumping_ marks scroll bar moves made by the code,
// so that they do not change the current page.
constexpr int kGap = 16;           // around and between the sheets, in pixels
constexpr double kZoomStep = 1.25; // one zoom in or out
// Drawn pages held beyond those in view: the neighbours drawn ahead, and a
// couple for going back.
constexpr std::size_t kKeptBeyondView = 4;
// A drawn page larger than this (device pixels) is not kept: at a high zoom a
// sheet would take hundreds of megabytes, so only what is in view is drawn.
constexpr qint64 kMostKeptPixels = 4'000'000;

// Heights are added up in 64 bits because a long report at high zoom can pass the int range of a
// scroll bar; negative values become 0.
int clampedToInt(qint64 value) {
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// A page whose values cannot be read (a damaged store) says why on the sheet:
// nothing may be thrown out of a paint.
void paintPageOrWhyNot(QPainter& painter, const ReportDocument& doc, int page) {
    try {
        paintReportPage(painter, doc, page);
    } catch (const Failure& failure) {
        // The message is placed in the same device units per millimetre that the report is drawn
        // in, so it is centred on the sheet under either scaling.
        const double perMm = painter.device()->logicalDpiX() / 25.4;
        QFont font = painter.font();
        font.setPointSizeF(10);
        painter.setFont(font);
        painter.setPen(Qt::darkRed);
        painter.drawText(QRectF(QPointF(0, 0), doc.geometry.paper * perMm).adjusted(40, 40, -40, -40),
                         Qt::AlignCenter | Qt::TextWordWrap, failure.message());
    }
}

} // namespace

// The document is held by reference and must outlive the view.
ReportPageView::ReportPageView(const ReportDocument& doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // a fitted zoom never toggles it
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the viewport before a paint, so paintEvent must fill all of the exposed
    // area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    neighbours_.setSingleShot(true);
    // A zero interval fires once the events already waiting are handled, so the neighbours wait
    // for the visible pages.
    neighbours_.setInterval(0);
    connect(&neighbours_, &QTimer::timeout, this, &ReportPageView::drawNeighbour);
    layOutScrollBars();
}

int ReportPageView::pageCount() const {
    return int(doc_.pages.size());
}

double ReportPageView::pixelsPerMm() const {
    return logicalDpiX() / 25.4 * zoom_;
}

// At least one pixel each way, so an image is never empty.
QSize ReportPageView::pageSize() const {
    const QSizeF paper = doc_.geometry.paper * pixelsPerMm();
    return QSize(std::max(1, int(std::lround(paper.width()))), std::max(1, int(std::lround(paper.height()))));
}

// Measured from the top of the whole column, before scrolling: with sheets 1000 pixels high, the
// page at index 2 starts at 16 + 2 * 1016 = 2048.
int ReportPageView::pageTop(int page) const {
    return clampedToInt(kGap + qint64(page) * (pageSize().height() + kGap));
}

// Centred while the sheet and a gap on both sides fit, otherwise moved by the horizontal bar.
int ReportPageView::pageLeft() const {
    const int width = pageSize().width();
    const int room = viewport()->width();
    return width + 2 * kGap <= room ? (room - width) / 2 : kGap - horizontalScrollBar()->value();
}

std::pair<int, int> ReportPageView::pagesInView() const {
    const double stride = pageSize().height() + kGap;
    const double top = verticalScrollBar()->value();
    const double bottom = top + viewport()->height();
    // Counts the sheets whose bottom edge is at or above the view. With 1000 pixel sheets, page 0
    // ends at 1016, so a scroll value of 1016 gives floor(0) + 1 = 1.
    const int first = std::max(0, int(std::floor((top - kGap - pageSize().height()) / stride)) + 1);
    const int last = std::min(pageCount() - 1, int(std::ceil((bottom - kGap) / stride)) - 1);
    return {first, last};
}

void ReportPageView::layOutScrollBars() {
    // A range that shrinks moves the bars: that is no scroll of the reader's.
    const bool wasJumping = std::exchange(jumping_, true);
    const QSize page = pageSize();
    const qint64 height = kGap + qint64(pageCount()) * (page.height() + kGap);
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, clampedToInt(height - viewport()->height()));
    down->setPageStep(viewport()->height());
    down->setSingleStep(48);
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, std::max(0, page.width() + 2 * kGap - viewport()->width()));
    across->setPageStep(viewport()->width());
    across->setSingleStep(48);
    // Put back rather than cleared, so a call made during a jump leaves the jump marked.
    jumping_ = wasJumping;
}

void ReportPageView::setCurrentPage(int page) {
    // The inner max keeps the clamp's bounds in order when there are no pages.
    current_ = std::clamp(page - 1, 0, std::max(0, pageCount() - 1));
    // Near the end the bar cannot bring a page's top to the top of the view. Without the flag,
    // followScroll would then replace the page just asked for.
    jumping_ = true;
    verticalScrollBar()->setValue(pageTop(current_) - kGap);
    jumping_ = false;
    viewport()->update();
    emit currentPageChanged();
}

void ReportPageView::followScroll() {
    if (jumping_ || pageCount() == 0)
        return;
    const QScrollBar* down = verticalScrollBar();
    const int stride = pageSize().height() + kGap;
    // The page a third of the way down the view counts as current: with a stride of 1016 and a
    // view of 600, that is page index 1 from a scroll value of 816 on.
    int page = (down->value() + viewport()->height() / 3) / stride;
    if (down->value() >= down->maximum() && down->maximum() > 0)
        page = pagesInView().second; // scrolled to the end
    page = std::clamp(page, 0, pageCount() - 1);
    if (page != current_) {
        current_ = page;
        emit currentPageChanged();
    }
}

// The zoom at which the sheet and a gap on each side fill the view. It may lie outside the limits;
// applyZoom clamps it.
double ReportPageView::fittingZoom(ZoomMode mode) const {
    const double perMm = logicalDpiX() / 25.4;
    const QSizeF paper = doc_.geometry.paper * perMm;
    const double across = (viewport()->width() - 2.0 * kGap) / paper.width();
    const double down = (viewport()->height() - 2.0 * kGap) / paper.height();
    return mode == ZoomMode::FitPage ? std::min(across, down) : across;
}

void ReportPageView::applyZoom(ZoomMode mode, double zoom) {
    mode_ = mode;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom != zoom_) {
        zoom_ = zoom;
        // Kept images have the old size in pixels and cannot be reused.
        kept_.clear();
    }
    // The ranges must be set for the new size first, or setCurrentPage would be held to the old
    // ones.
    layOutScrollBars();
    setCurrentPage(currentPage());
}

void ReportPageView::setZoomFactor(double zoom) {
    applyZoom(ZoomMode::Custom, zoom);
}

void ReportPageView::zoomIn() {
    // Starts from the zoom in effect, fitted or not, and switches to Custom so that a later resize
    // does not undo it.
    applyZoom(ZoomMode::Custom, zoom_ * kZoomStep);
}

void ReportPageView::zoomOut() {
    applyZoom(ZoomMode::Custom, zoom_ / kZoomStep);
}

void ReportPageView::fitToWidth() {
    applyZoom(ZoomMode::FitWidth, fittingZoom(ZoomMode::FitWidth));
}

void ReportPageView::fitInView() {
    applyZoom(ZoomMode::FitPage, fittingZoom(ZoomMode::FitPage));
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A fitted mode is worked out again and returns to the top of the current page; a custom zoom
    // keeps its scroll position where the range allows.
    if (mode_ != ZoomMode::Custom)
        applyZoom(mode_, fittingZoom(mode_));
    else
        layOutScrollBars();
}

void ReportPageView::scrollContentsBy(int, int) {
    viewport()->update();
    followScroll();
}

void ReportPageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    if (event->angleDelta().y() > 0)
        zoomIn();
    else if (event->angleDelta().y() < 0)
        zoomOut();
    event->accept();
}

QImage ReportPageView::draw(int page) const {
    const double ratio = devicePixelRatioF();
    const QSize size = pageSize() * ratio;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The report measures in the device's dots per inch, which an image keeps
    // whole: the rest of the scale goes to the painter.
    const double dpiX = size.width() / (doc_.geometry.paper.width() / 25.4);
    const double dpiY = size.height() / (doc_.geometry.paper.height() / 25.4);
    const int wholeDpi = std::max(1, int(std::lround(dpiX)));
    // For example, 120.4 dots per inch is stored as 120 and the painter scales by 120.4 / 120.
    // Both axes get the same whole value.
    image.setDotsPerMeterX(int(std::lround(wholeDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(wholeDpi / 0.0254)));
    QPainter painter(&image);
    painter.scale(dpiX / image.logicalDpiX(), dpiY / image.logicalDpiY());
    paintPageOrWhyNot(painter, doc_, page);
    painter.end();
    // Set only after painting, since a painter on an image with a ratio would scale by it as well.
    image.setDevicePixelRatio(ratio);
    return image;
}

const QImage* ReportPageView::keptImage(int page) const {
    for (const Kept& kept : kept_) {
        if (kept.page == page)
            return &kept.image;
    }
    return nullptr;
}

// Moves the page to the front, which makes kept_ a list by last use. The reference points into
// kept_, so use it before pages are dropped.
const QImage& ReportPageView::drawn(int page) {
    const auto found =
        std::find_if(kept_.begin(), kept_.end(), [page](const Kept& kept) { return kept.page == page; });
    if (found != kept_.end()) {
        Kept kept = std::move(*found);
        kept_.erase(found);
        kept_.push_front(std::move(kept));
    } else {
        kept_.push_front(Kept{page, draw(page)});
    }
    return kept_.front().image;
}

void ReportPageView::dropBeyond(std::size_t count) {
    while (kept_.size() > count)
        kept_.pop_back();
}

bool ReportPageView::keepsPages() const {
    const QSize size = pageSize() * devicePixelRatioF();
    // Multiplied in 64 bits. A sheet of 1600 by 2200 device pixels, 3.52 million, is kept; one of
    // 2000 by 2800, 5.6 million, is not.
    return qint64(size.width()) * size.height() <= kMostKeptPixels;
}

void ReportPageView::drawNeighbour() {
    const auto [first, last] = pagesInView();
    if (last < first || !keepsPages())
        return;
    // The following page comes first, as reading usually goes forward. One page is drawn per timer
    // turn so that input is handled in between; the chain ends when both are kept.
    for (const int page : {last + 1, first - 1}) {
        if (page < 0 || page >= pageCount() || keptImage(page))
            continue;
        kept_.push_front(Kept{page, draw(page)});
        dropBeyond(std::size_t(last - first + 1) + kKeptBeyondView);
        neighbours_.start(); // the other one, at the next turn
        return;
    }
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const auto [first, last] = pagesInView();
    const QSize size = pageSize();
    const int left = pageLeft();
    for (int page = first; page <= last; ++page) {
        const QRect sheet(QPoint(left, pageTop(page) - verticalScrollBar()->value()), size);
        if (!sheet.intersects(event->rect()))
            continue;
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 70));
        if (keepsPages()) {
            painter.drawImage(sheet.topLeft(), drawn(page));
        } else {
            painter.save();
            // Limits the drawing to the exposed part of the sheet.
            painter.setClipRect(sheet & event->rect());
            painter.fillRect(sheet, Qt::white);
            painter.translate(sheet.topLeft());
            painter.scale(zoom_, zoom_); // the report measures at the screen's resolution
            paintPageOrWhyNot(painter, doc_, page);
            painter.restore();
        }
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    }
    // Images left from before are let go once sheets are too large to keep.
    if (!keepsPages())
        kept_.clear();
    else if (last >= first) {
        // Done after the loop, when no image is in use any more. The allowance covers the pages in
        // view and both neighbours.
        dropBeyond(std::size_t(last - first + 1) + kKeptBeyondView);
        neighbours_.start();
    }
}

} // namespace hk
