// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace hk {

class DataSource;

// An edit that shows one field of its data set's current record and follows every
// move. While it is writable the user's typing stays in it until the data set
// moves or this field's value changes; the text is what later steps read back.
class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    DbEdit(const QString& name, DataSource& source, const QString& fieldName, QWidget* parent);

    const QString& fieldName() const { return fieldName_; }
    DataSource& dataSource() const { return source_; }
    // Shows the field's display text, replacing whatever was typed.
    void showField();
    // The text showField shows for the data set's current record: what a walk
    // over the rows, with its moves announced once at the end, reads at each row.
    QString currentFieldText() const;

private:
    void showChangedField();

    DataSource& source_;
    QString fieldName_;
    QString shownText_;
};

} // namespace hk
