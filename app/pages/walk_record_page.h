// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/page.h"

// A page with three buttons and a grid, left public so that the window can connect Button11 and
// Button12 itself.
class QPushButton;

namespace hk {

class DbGrid;
struct DataSources;

class WalkRecordPage : public Page {
    Q_OBJECT
public:
    WalkRecordPage(DataSources& sources, QWidget* parent);

    QPushButton* Button11;
    QPushButton* Button12;
    QPushButton* Button8;
    DbGrid* dbgWalkRecord;
};

} // namespace hk
