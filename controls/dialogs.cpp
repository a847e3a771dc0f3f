#include "controls/dialogs.h"

#include <QMessageBox>

namespace hk {

void MessageBoxDialogs::showError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), message, QMessageBox::Ok,
                    owner_);
    box.exec();
}

void MessageBoxDialogs::showMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), message, QMessageBox::Ok,
                    owner_);
    box.exec();
}

} // namespace hk
