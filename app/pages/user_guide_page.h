// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/page.h"

class QLabel;
class QPushButton;

namespace hk {

class UserGuidePage : public Page {
    Q_OBJECT
public:
    explicit UserGuidePage(QWidget* parent);

    QLabel* Label111;
    QLabel* Label112;
    QPushButton* Button1;

signals:
    // A click on the home-page link Label112; the window opens the address.
    void linkClicked(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace hk
