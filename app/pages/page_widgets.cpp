// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/page_widgets.h"

#include "controls/db_edit.h"
#include "controls/field_colour.h"
#include "controls/input_method_off.h"
#include "controls/up_down.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

// Creates the pages' controls ready named and placed, and holds the small helpers that colour,
// hide and name them for screen readers. The value builders go through newEdit or newDbEdit and
// then change only the font, so a change in those two reaches the value edits as well. The shorter
// setTextColour looks up the background and hands over to the longer one.
QFrame* newPanel(const QString& name, QWidget* parent, const QRect& place) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(place);
    return panel;
}

QLabel* newLabel(QWidget* parent, const QString& text, QPoint at, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

QLabel* newLabel(QWidget* parent, const QString& text, QPoint at, const QFont& font, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->move(at);
    // Measured after the font is set; the other way round, the label would keep the size of its
    // text in the inherited font.
    label->adjustSize();
    return label;
}

QLineEdit* newEdit(const QString& name, QWidget* parent, const QRect& place, Access access,
                   const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setReadOnly(access == Access::ReadOnly);
    switchInputMethodOffWhileReadOnly(*edit);
    if (access == Access::ReadOnly)
        keepTextStartInView(*edit);
    return edit;
}

void keepTextStartInView(QLineEdit& edit) {
    // setText leaves the cursor at the end, and a text wider than the box would lose its
    // sign and leading digits ("-36.8361" read as "36.8361").
    // setText moves it there even when the text stays the same; the user, once in the
    // edit, moves it freely.
    QObject::connect(&edit, &QLineEdit::cursorPositionChanged, &edit, [&edit] {
        // Moving the cursor to 0 emits this signal once more, but the second call finds it there
        // already and changes nothing, so the recursion ends. With "-36.8361" set in an edit
        // without focus, the cursor goes to 8 and straight back to 0.
        if (!edit.hasFocus())
            edit.setCursorPosition(0);
    });
    // The connection sees later moves only; this one deals with the text the edit already holds.
    edit.setCursorPosition(0);
}

DbEdit* newDbEdit(const QString& name, DataSource& source, const QString& field, QWidget* parent,
                  const QRect& place, Access access) {
    auto* edit = new DbEdit(name, source, field, parent);
    edit->setGeometry(place);
    edit->setReadOnly(access == Access::ReadOnly);
    switchInputMethodOffWhileReadOnly(*edit);
    return edit;
}

QLineEdit* newValueEdit(const QString& name, QWidget* parent, const QRect& place, Access access,
                        const QString& text) {
    QLineEdit* edit = newEdit(name, parent, place, access, text);
    edit->setFont(windowFont(16, true));
    return edit;
}

DbEdit* newValueDbEdit(const QString& name, DataSource& source, const QString& field, QWidget* parent,
                       const QRect& place, Access access) {
    DbEdit* edit = newDbEdit(name, source, field, parent, place, access);
    edit->setFont(windowFont(16, true));
    return edit;
}

QPushButton* newButton(const QString& name, const QString& caption, QWidget* parent, const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QPushButton* newExitButton(const QString& name, QWidget* parent, QPoint at) {
    // The default place ends at 855 + 141 = 996 pixels from the page's left edge.
    return newButton(name, kExitCaption, parent, QRect(at, QSize(141, 26)));
}

// An explicit hide() also keeps the controls hidden when their page is shown later. Null pointers
// are not allowed.
void hideAll(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets)
        widget->hide();
}

void setAccessibleNames(std::initializer_list<CaptionName> names) {
    for (const CaptionName& caption : names) {
        const QString name = QString::fromUtf8(caption.name);
        // An UpDown takes the name through its own method, so it is tried before the plain QWidget
        // call.
        if (auto* upDown = qobject_cast<UpDown*>(caption.control))
            upDown->setAccessibleNames(name);
        else
            caption.control->setAccessibleName(name);
    }
}

// The background is read from the palette at the time of the call, so set a new background colour
// first; a later one does not adjust the text.
void setTextColour(QWidget& widget, const QColor& colour) {
    setTextColour(widget, colour, widget.palette().color(widget.backgroundRole()));
}

void setTextColour(QWidget& widget, const QColor& colour, const QColor& background) {
    QPalette palette = widget.palette();
    // The shade may differ from the colour asked for. It is set for the active, inactive and
    // disabled states alike.
    palette.setColor(widget.foregroundRole(), readableOn(colour, {background}));
    widget.setPalette(palette);
}

void setBackgroundColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), colour);
    widget.setPalette(palette);
    // Edits paint their base themselves; panels need their area filled.
    if (widget.backgroundRole() == QPalette::Window)
        widget.setAutoFillBackground(true);
}

} // namespace hk
