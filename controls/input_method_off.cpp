// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/input_method_off.h"

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QVariant>
#include <functional>

namespace hk {
namespace {

// An input method composes only into a focus object that answers ImEnabled with true.
// QLineEdit answers it itself (true even when read-only) and never looks at
// Qt::WA_InputMethodEnabled, so the attribute alone leaves ibus and fcitx5 on.
class InputMethodOff : public QObject {
public:
    InputMethodOff(QWidget& field, std::function<bool()> isOff)
        : QObject(&field), field_(field), isOff_(std::move(isOff)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_ || !isOff_())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::InputMethod)
            return true; // a composition or commit that arrives all the same changes nothing
        if (event->type() == QEvent::InputMethodQuery) {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            for (int bit = 0; bit < 32; ++bit) {
                const auto property = Qt::InputMethodQuery(query->queries().toInt() & (1 << bit));
                if (property)
                    query->setValue(property, property == Qt::ImEnabled ? QVariant(false)
                                                                        : field_.inputMethodQuery(property));
            }
            query->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& field_;
    std::function<bool()> isOff_;
};

} // namespace

void switchInputMethodOff(QWidget& field) {
    field.setAttribute(Qt::WA_InputMethodEnabled, false);
    field.setInputMethodHints(Qt::ImhLatinOnly);
    field.installEventFilter(new InputMethodOff(field, [] { return true; }));
}

void switchInputMethodOffWhileReadOnly(QLineEdit& edit) {
    edit.installEventFilter(new InputMethodOff(edit, [&edit] { return edit.isReadOnly(); }));
}

} // namespace hk
