// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/kept_picture.h"

#include <QPainter>

namespace hk {

bool fitPicture(QPixmap& picture, QSize size, qreal density) {
    // A pixmap's size counts device pixels: a 100 by 20 widget at density 2 needs 200 by 40.
    if (picture.size() == size * density && picture.devicePixelRatio() == density)
        return false;
    picture = QPixmap(size * density);
    picture.setDevicePixelRatio(density);
    return true;
}

void setPictureDown(QPainter& painter, const QPixmap& picture, const QRect& area) {
    const qreal density = picture.devicePixelRatio();
    // The source rectangle is in device pixels: at density 2, x 10 is read from 20.
    painter.drawPixmap(area, picture,
                       QRectF(QPointF(area.topLeft()) * density, QSizeF(area.size()) * density));
}

} // namespace hk
