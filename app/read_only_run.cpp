#include "app/read_only_run.h"

#include "app/pages/input_page.h"
#include "controls/db_edit.h"
#include "controls/up_down.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace hk {
namespace {

// Closes a control again whenever a step opens it (the entry lock after a day is
// chosen, the goal state after the journey is computed).
class StaysClosed final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            auto* control = static_cast<QWidget*>(watched);
            if (control->isEnabled())
                control->setEnabled(false);
        }
        return false;
    }
};

} // namespace

void keepWritingClosed(InputPage& in) {
    auto* filter = new StaysClosed(&in);
    for (QWidget* control :
         std::initializer_list<QWidget*>{in.edtRFootstep, in.edtRWeight,        in.edtRBFP,
                                         in.edtRDiary,    in.btnWalkRecord,     in.btnNextChallenge,
                                         in.dbeName,      in.edtYear,           in.udnYear,
                                         in.edtMonth,     in.udnMonth,          in.edtDay,
                                         in.udnDay,       in.dbeHeigh,          in.dbeWeight,
                                         in.dbePace,      in.dbeTargetFootstep, in.btnPinfoUpdate,
                                         in.btnPinfoRegi, in.ckbUseWeight,      in.ckbUseBFP}) {
        control->installEventFilter(filter);
        control->setEnabled(false);
    }
}

} // namespace hk
