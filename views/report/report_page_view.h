// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <deque>

namespace hk {

struct ReportDocument;

// The pages of a generated report, one under the other, as they print. Only the
// pages in view are drawn, then the one before and the one after them once the
// window is idle; a few drawn pages are kept for going back, the others let go.
// At a zoom where a page would take too much memory, only what is in view is
// drawn, straight onto the screen.
// Opening, paging and zooming so cost a page or two whatever the report's length.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Custom, FitWidth, FitPage };

    explicit ReportPageView(const ReportDocument& doc, QWidget* parent = nullptr);

    int pageCount() const;
    // From 1: the page being read (the one at the top of the view).
    int currentPage() const { return current_ + 1; }
    // Scrolls the page's top into view; out-of-range numbers go to the first or last.
    void setCurrentPage(int page);

    ZoomMode zoomMode() const { return mode_; }
    // 1 is the sheet at its own size on the screen.
    double zoomFactor() const { return zoom_; }
    void setZoomFactor(double zoom);
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();

    // How many drawn pages are held.
    int keptPageCount() const { return int(kept_.size()); }

    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8;

signals:
    void currentPageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Kept {
        int page;
        QImage image;
    };

    double pixelsPerMm() const;
    QSize pageSize() const;
    int pageTop(int page) const;
    int pageLeft() const;
    // The pages that overlap the view, first and last; last < first when none.
    std::pair<int, int> pagesInView() const;
    bool keepsPages() const;
    const QImage& drawn(int page);
    QImage draw(int page) const;
    const QImage* keptImage(int page) const;
    void dropBeyond(std::size_t count);
    void drawNeighbour();
    void applyZoom(ZoomMode mode, double zoom);
    double fittingZoom(ZoomMode mode) const;
    void layOutScrollBars();
    void followScroll();

    const ReportDocument& doc_;
    ZoomMode mode_ = ZoomMode::Custom;
    double zoom_ = 1;
    int current_ = 0;
    bool jumping_ = false;
    std::deque<Kept> kept_; // most recently shown first
    QTimer neighbours_;
};

} // namespace hk
