// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace hk::test {

// A store in a folder of its own that disappears with the object.
class TempStore {
public:
    enum class Content {
        Supplied,   // a copy of the store the program is supplied with
        EmptyTables // the tables of schema.sql without a row
    };

    // In a new folder under the system's temporary folder, or under parentFolder.
    explicit TempStore(Content content = Content::Supplied, const QString& parentFolder = {});

    QString folder() const { return dir_.path(); }
    QString storePath() const;
    // Runs statements on the store through a connection of its own (fixtures, checks).
    void execute(const QString& sql) const;
    // The first column of the first row of a select, as text ("" for NULL).
    QString scalar(const QString& sql) const;

    static QString suppliedStorePath();
    static QString schemaPath();

private:
    QTemporaryDir dir_;
};

} // namespace hk::test
