// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/db_edit.h"

#include "controls/data_source.h"
#include "store/data_set.h"

#include <limits>

namespace hk {

DbEdit::DbEdit(const QString& name, DataSource& source, const QString& fieldName, QWidget* parent)
    : QLineEdit(parent), source_(source), fieldName_(fieldName) {
    setObjectName(name);
    // A field shows whole, however long: the line edit's own limit would cut it silently.
    setMaxLength(std::numeric_limits<int>::max());
    DataSet& data = source.dataSet();
    connect(&data, &DataSet::opened, this, &DbEdit::showField);
    connect(&data, &DataSet::closed, this, &DbEdit::showField);
    connect(&data, &DataSet::currentChanged, this, &DbEdit::showField);
    connect(&data, &DataSet::recordChanged, this, &DbEdit::showChangedField);
}

QString DbEdit::currentFieldText() const {
    const DataSet& data = source_.dataSet();
    // A closed data set, or one without this field, shows nothing.
    if (!data.isActive() || data.findField(fieldName_) < 0)
        return QString();
    return data.fieldText(fieldName_);
}

void DbEdit::showField() {
    shownText_ = currentFieldText();
    // The same text again, with nothing typed, selected or to undo: setText would
    // leave the edit as it is after all, having laid the text out and repainted it.
    const bool unchanged = shownText_ == text() && !hasFocus() && !hasSelectedText() && !isUndoAvailable() &&
                           !isRedoAvailable() && !isModified();
    if (!unchanged)
        setText(shownText_);
    setCursorPosition(0);
}

void DbEdit::showChangedField() {
    // Another field of the record changed: what the user typed here stays.
    if (currentFieldText() != shownText_)
        showField();
}

} // namespace hk
