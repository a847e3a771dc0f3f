#pragma once

#include "app/pages/page.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace hk {

class DbChart;
class DbEdit;
class DbGrid;
struct DataSources;

class RailroadPage : public Page {
    Q_OBJECT
public:
    RailroadPage(DataSources& sources, QWidget* parent);

    QFrame* Panel7;
    QLineEdit* edtNextStn;
    QLineEdit* edtNextStnKM;
    DbEdit* dbeNextStnCompanyName;
    DbEdit* dbeexttnineame;
    DbGrid* dbgRailRoad;
    DbEdit* dbeStnName;
    DbEdit* dbeDistance;
    QFrame* Panel8;
    QPushButton* Button9;
    DbChart* DBChart7;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanels(QSize page);
};

} // namespace hk
