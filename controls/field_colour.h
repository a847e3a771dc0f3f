#pragma once

#include <QColor>

class QWidget;

namespace hk {

// Background of a field that takes input (the colour value 8454143).
inline const QColor kLightYellow{255, 255, 128};

// The system's colour for window backgrounds: fields that take no input.
QColor windowColour();
void setFieldColour(QWidget& field, const QColor& colour);
QColor fieldColour(const QWidget& field);

} // namespace hk
