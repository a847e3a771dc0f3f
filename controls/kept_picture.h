// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

class QPainter;

namespace hk {

// A picture of a widget's pixels kept from one paint to the next, at the widget's
// pixel density.

// Makes picture size by size at density, unless it is already; true when it was
// made anew, with its pixels unset.
bool fitPicture(QPixmap& picture, QSize size, qreal density);

// Sets down the part of picture under area, both in the widget's own units.
void setPictureDown(QPainter& painter, const QPixmap& picture, const QRect& area);

} // namespace hk
