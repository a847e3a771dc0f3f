#include "controls/input_method_off.h"

#include <QEvent>
#include <QWidget>

namespace hk {
namespace {

class DropInputMethodEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void switchInputMethodOff(QWidget& field) {
    field.setAttribute(Qt::WA_InputMethodEnabled, false);
    field.setInputMethodHints(Qt::ImhLatinOnly);
    field.installEventFilter(new DropInputMethodEvents(&field));
}

} // namespace hk
