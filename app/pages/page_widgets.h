// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builders for the fixed-geometry pages. Each one names the control (objectName),
// places it in its parent's coordinates (96-dpi logical pixels) and gives it its
// design-time text; fonts default to the one the control inherits from its page.

#include "app/pages/window_font.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <initializer_list>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace hk {

class DataSource;
class DbEdit;

inline const QColor kRed{255, 0, 0};
inline const QColor kBlue{0, 0, 255};

inline const QString kExitCaption = QStringLiteral("プログラム終了(&E)");

enum class Access { Writable, ReadOnly };

QFrame* newPanel(const QString& name, QWidget* parent, const QRect& place);

// A label that sizes itself to its text, like a caption or unit beside a value.
QLabel* newLabel(QWidget* parent, const QString& text, QPoint at, const QString& name = {});
QLabel* newLabel(QWidget* parent, const QString& text, QPoint at, const QFont& font,
                 const QString& name = {});

// A read-only edit is a display value: it keeps the start of its text in view, and no
// text reaches it from the user, an input method's included.
QLineEdit* newEdit(const QString& name, QWidget* parent, const QRect& place, Access access,
                   const QString& text = {});
// For a display value that is not read-only (on a locked panel, or disabled).
void keepTextStartInView(QLineEdit& edit);
DbEdit* newDbEdit(const QString& name, DataSource& source, const QString& field, QWidget* parent,
                  const QRect& place, Access access);

// A value on the data entry page: bold; its captions and units use the page's font.
QLineEdit* newValueEdit(const QString& name, QWidget* parent, const QRect& place, Access access,
                        const QString& text = {});
DbEdit* newValueDbEdit(const QString& name, DataSource& source, const QString& field, QWidget* parent,
                       const QRect& place, Access access);

QPushButton* newButton(const QString& name, const QString& caption, QWidget* parent, const QRect& place);
// 141 × 26 at the top-right corner of a page (855, 5), unless placed elsewhere.
QPushButton* newExitButton(const QString& name, QWidget* parent, QPoint at = {855, 5});

// Controls that only carry values between the handlers.
void hideAll(std::initializer_list<QWidget*> widgets);

// Accessible names, from the caption the user sees beside each control, so that a
// screen reader announces "歩数" rather than an unnamed edit.
struct CaptionName {
    QWidget* control;
    const char* name; // UTF-8
};
void setAccessibleNames(std::initializer_list<CaptionName> names);

// A fixed text colour in the shade that reads on the background the widget stands on:
// the window colour, or the one given (a label on a chart's white).
void setTextColour(QWidget& widget, const QColor& colour);
void setTextColour(QWidget& widget, const QColor& colour, const QColor& background);
void setBackgroundColour(QWidget& widget, const QColor& colour);

} // namespace hk
