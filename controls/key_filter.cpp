#include "controls/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace hk {
namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit& edit, KeyPressHandler handler) : QObject(&edit), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab ||
            keyEvent->text().isEmpty())
            return false;
        for (QChar ch : keyEvent->text()) {
            QChar key = ch;
            handler_(key);
            if (key.isNull())
                return true; // swallowed
        }
        return false;
    }

private:
    KeyPressHandler handler_;
};

} // namespace

void installKeyPressHandler(QLineEdit& edit, KeyPressHandler handler) {
    edit.installEventFilter(new KeyPressFilter(edit, std::move(handler)));
}

} // namespace hk
