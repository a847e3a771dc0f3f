// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <initializer_list>

class QWidget;

namespace hk {

// Background of a field that takes input (the colour value 8454143).
inline const QColor kLightYellow{255, 255, 128};

// The system's colour for window backgrounds: fields that take no input.
QColor windowColour();
// The background of a field, in every state; its text colour follows, readable on it.
void setFieldColour(QWidget& field, const QColor& colour);
QColor fieldColour(const QWidget& field);

// WCAG AA for normal text.
inline constexpr double kReadableContrast = 4.5;
double contrastRatio(const QColor& a, const QColor& b);
// The colour itself where it reads at least at 4.5:1 on every background; otherwise the
// nearest shade of it that does: darker on light backgrounds, lighter on dark ones (a
// red or blue given for a light window, on a dark one).
QColor readableOn(const QColor& colour, std::initializer_list<QColor> backgrounds);
// A disabled text colour: visibly paler than the text, and still readable on every background.
QColor disabledTextFor(const QColor& text, std::initializer_list<QColor> backgrounds);
// The palette with disabled texts readable on the backgrounds they stand on (the
// system's #bebebe on white is 1.86:1).
QPalette withReadableDisabledTexts(QPalette palette);

} // namespace hk
