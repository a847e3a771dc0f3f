// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/page.h"

// Declares the station page, whose controls are public pointers set once in the constructor.
class QFrame;
class QLineEdit;
class QPushButton;

namespace hk {

class DbChart;
class DbEdit;
class DbGrid;
struct DataSources;
struct NextStation;

class RailroadPage : public Page {
    Q_OBJECT
public:
    RailroadPage(DataSources& sources, QWidget* parent);

    // The group that this page's station controls form (core/shared_controls.h).
    NextStation nextStation() const;

    QFrame* Panel7;
    QLineEdit* edtNextStn;
    QLineEdit* edtNextStnKM;
    DbEdit* dbeNextStnCompanyName;
    DbEdit* dbeexttnineame;
    DbGrid* dbgRailRoad;
    // Hidden, like dbeDistance: it carries a value and is not meant to be seen.
    DbEdit* dbeStnName;
    DbEdit* dbeDistance;
    QFrame* Panel8;
    // The same button as exitButton; placeControls keeps it at the panel's right edge.
    QPushButton* Button9;
    DbChart* DBChart7;

protected:
    void placeControls(QSize body) override;
};

} // namespace hk
