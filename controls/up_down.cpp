// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace hk {

// The starting position is stored and shown as given; bounds are applied only in setPosition, so
// callers pass a value already within them.
UpDown::UpDown(const QString& name, QLineEdit& buddy, int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(position) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    // With auto-repeat a held button keeps emitting clicked, so holding an arrow steps on until
    // the bound.
    up_->setAutoRepeat(true);
    // The arrows take no focus, so it stays in the edit while they are clicked and the step keys
    // go on working there.
    up_->setFocusPolicy(Qt::NoFocus);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(arrow);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
    buddy_.setText(QString::number(position_));
    // The filter sees the edit's key presses before the edit does.
    buddy_.installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The type check comes first because the cast to QKeyEvent below is valid only for key events.
    if (watched != &buddy_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // As an up-down attached to its edit: the keys step it, the text stays read-only.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        stepUp();
        // Returning true consumes the key, so the edit does not act on it as well.
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        stepDown();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void UpDown::setAccessibleNames(const QString& name) {
    setAccessibleName(name);
    up_->setAccessibleName(name + QStringLiteral(" 増やす"));
    down_->setAccessibleName(name + QStringLiteral(" 減らす"));
}

void UpDown::setPosition(int position) {
    // With bounds 1 to 12, stepUp at 12 asks for 13 and stays at 12. std::clamp requires minimum_
    // <= maximum_.
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_.setText(QString::number(position_));
}

} // namespace hk
