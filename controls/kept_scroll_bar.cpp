// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/kept_scroll_bar.h"

#include "controls/kept_picture.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace hk {

namespace {

// Everything of the option the style draws from.
bool sameLook(const QStyleOptionSlider& a, const QStyleOptionSlider& b) {
    return a.rect == b.rect && a.state == b.state && a.direction == b.direction &&
           a.palette.cacheKey() == b.palette.cacheKey() && a.palette == b.palette &&
           a.subControls == b.subControls && a.activeSubControls == b.activeSubControls &&
           a.minimum == b.minimum && a.maximum == b.maximum && a.sliderPosition == b.sliderPosition &&
           a.sliderValue == b.sliderValue && a.singleStep == b.singleStep && a.pageStep == b.pageStep &&
           a.orientation == b.orientation && a.upsideDown == b.upsideDown &&
           a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval &&
           a.notchTarget == b.notchTarget && a.dialWrapping == b.dialWrapping &&
           a.keyboardModifiers == b.keyboardModifiers && a.styleObject == b.styleObject;
}

bool everyPixelOpaque(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) {}

void KeptScrollBar::keepPicturesOf(QAbstractScrollArea& area) {
    area.setHorizontalScrollBar(new KeptScrollBar(Qt::Horizontal));
    area.setVerticalScrollBar(new KeptScrollBar(Qt::Vertical));
}

void KeptScrollBar::paintEvent(QPaintEvent* event) {
    // Hovered or pressed parts are known only to the scroll bar's own painting. On a
    // scaled screen, a gradient drawn into a picture can round a pixel row apart from
    // one drawn in place.
    if (underMouse() || isSliderDown() || devicePixelRatioF() != 1) {
        picture_ = QPixmap();
        return QScrollBar::paintEvent(event);
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal density = devicePixelRatioF();
    if (picture_.isNull() || density != drawnAtDensity_ || !sameLook(option, drawnFrom_) ||
        style() != drawnBy_) {
        fitPicture(picture_, size(), density);
        picture_.fill(Qt::transparent);
        {
            QPainter onPicture(&picture_);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &onPicture, this);
        }
        drawnFrom_ = option;
        drawnAtDensity_ = density;
        drawnBy_ = style();
        // Set down over what is behind the bar, a picture with any see-through pixel
        // could differ from drawing there by a rounding: then the bar draws there.
        opaque_ = everyPixelOpaque(picture_.toImage());
    }
    if (!opaque_)
        return QScrollBar::paintEvent(event);
    QPainter painter(this);
    setPictureDown(painter, picture_, event->rect());
}

} // namespace hk
