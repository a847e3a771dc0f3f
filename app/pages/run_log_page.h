// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/page.h"

// Declares the page of program starts, with its controls as public pointers so that code outside
// can fill and connect them.
class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

class DbGrid;
struct DataSources;

class RunLogPage : public Page {
    Q_OBJECT
public:
    RunLogPage(DataSources& sources, QWidget* parent);

    QPushButton* Button26;
    QLabel* Label63;
    QLineEdit* edtStartRC;
    QLabel* Label64;
    DbGrid* dbgProgSDateTime;
    QLabel* Label110;
};

} // namespace hk
