// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTabWidget;

namespace hk {

// The eleven tab captions in the window's font side by side within the window's width:
// tabs as narrow as the caption needs (the default spacing would push the last ones
// behind scroll arrows).
void fitTabCaptions(QTabWidget& pages);

} // namespace hk
