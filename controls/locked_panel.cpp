// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/locked_panel.h"

#include <QWidget>

namespace hk {

void lockPanel(QWidget& panel) {
    // Not disabled: disabled controls would draw greyed, and the values must read normally.
    panel.setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : panel.findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

} // namespace hk
