// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace hk {

// Up and down arrows beside an edit; the position is written into the edit as a
// plain number without grouping or leading zeros. Stops at its bounds. Up/Down and
// Page Up/Page Down in the focused edit work as the arrows.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& name, QLineEdit& buddy, int minimum, int maximum, int position, QWidget* parent);

    int position() const { return position_; }
    void setPosition(int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void stepUp() { setPosition(position_ + 1); }
    void stepDown() { setPosition(position_ - 1); }
    // Names the up-down and its arrows for a screen reader: "NAME 増やす", "NAME 減らす".
    void setAccessibleNames(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& buddy_;
    int minimum_;
    int maximum_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace hk
