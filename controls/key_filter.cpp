// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace hk {
namespace {

// On xcb, Delete carries the text "\x7f" and Ctrl+A/C/V/X/Z carry control characters;
// none of them types a character, so they reach the edit and do what they do in any field.
bool typesCharacter(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return !key.text().isEmpty();
    }
}

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit& edit, KeyPressHandler handler) : QObject(&edit), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!typesCharacter(*keyEvent))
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
