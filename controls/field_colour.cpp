#include "controls/field_colour.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace hk {

QColor windowColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void setFieldColour(QWidget& field, const QColor& colour) {
    QPalette palette = field.palette();
    // All colour groups, so that a disabled field keeps it too.
    palette.setColor(QPalette::Base, colour);
    field.setPalette(palette);
}

QColor fieldColour(const QWidget& field) {
    return field.palette().color(QPalette::Active, QPalette::Base);
}

} // namespace hk
