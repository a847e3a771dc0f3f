// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace hk {

// A display-only area: its controls draw as usual but take neither the mouse nor
// the keyboard. Call after the panel's controls exist.
void lockPanel(QWidget& panel);

} // namespace hk
