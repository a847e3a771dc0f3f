// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/read_only_run.h"

#include "app/pages/input_page.h"
#include "controls/db_edit.h"
#include "controls/dialogs.h"
#include "controls/up_down.h"
#include "store/database.h"
#include "values/failure.h"
#include "values/text_forms.h"

#include <QCheckBox>
#include <QCoreApplication>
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

const QEvent::Type kStart = static_cast<QEvent::Type>(QEvent::registerEventType());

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

StoreWatch::StoreWatch(Parts parts, QString storePath, DateTime today, StoreVerification::Kind kind,
                       QObject* parent)
    : QObject(parent), parts_(parts), storePath_(std::move(storePath)), today_(today), kind_(kind) {
    // Low priority, like the window's own repaint requests: a shown window paints first.
    QCoreApplication::postEvent(this, new QEvent(kStart), Qt::LowEventPriority);
}

StoreWatch::~StoreWatch() = default;

void StoreWatch::windowRead() {
    windowRead_ = true;
    start();
}

void StoreWatch::customEvent(QEvent* event) {
    if (event->type() != kStart)
        return QObject::customEvent(event);
    if (!parts_.window.isVisible() || windowRead_)
        start();
}

void StoreWatch::start() {
    if (verification_)
        return;
    verification_ =
        std::make_unique<StoreVerification>(storePath_, today_, kind_, parts_.database.lockWait());
    connect(verification_.get(), &StoreVerification::finished, this, &StoreWatch::showOutcome);
}

bool StoreWatch::foundStoreFault() const {
    return done_ && verification_->result().storeFault.has_value();
}

void StoreWatch::showOutcome() {
    const CheckedCopy& outcome = verification_->result();
    done_ = true;
    if (outcome.storeFault) {
        // Nothing more goes into a store that is not whole; what it shows stays.
        parts_.database.stopWriting();
        keepWritingClosed(parts_.input);
        parts_.dialogs.showMessage(withFullStop(*outcome.storeFault));
    } else if (outcome.failure) {
        parts_.dialogs.showError(withFullStop(*outcome.failure)); // the store is sound: the run goes on
    }
}

} // namespace hk
