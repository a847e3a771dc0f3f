// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace hk {

// Where a window of a frame size (its frame included) stands when first shown: centred
// on the screen, raised to the available area's left or top edge (after panels) if it
// would lie beyond it, and no larger than that area.
QRect placeOnScreen(QSize frame, const QRect& screen, const QRect& available);

// Places the window so when it is first shown, and once more when the window manager's
// frame arrives, if the window no longer fits with it. What it cannot show of its
// pages they scroll.
void keepOnScreen(QWidget& window);

} // namespace hk
