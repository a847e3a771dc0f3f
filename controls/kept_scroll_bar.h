// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>

class QAbstractScrollArea;

namespace hk {

// A scroll bar that keeps its last picture and sets it down again while nothing it is
// drawn from has changed: a page switch paints a page's scroll bars again unchanged,
// and the styles' gradients over their length cost a millisecond a bar. Under the
// mouse, held, or where the style leaves it see-through, it draws as any other.
class KeptScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit KeptScrollBar(Qt::Orientation orientation);

    // The area's two scroll bars become kept ones.
    static void keepPicturesOf(QAbstractScrollArea& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStyleOptionSlider drawnFrom_;
    qreal drawnAtDensity_ = 0;
    const QStyle* drawnBy_ = nullptr;
    bool opaque_ = false;
    QPixmap picture_;
};

} // namespace hk
