// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/store_location.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace hk::test {

// An installed program in a temporary folder, laid out as `cmake --install`
// lays it (prefix/bin, prefix/share/hokomichi), and a home of its own.
class InstallLayout {
public:
    InstallLayout();

    QString prefix() const;
    QString programFolder() const;
    QString shareFolder() const;
    QString home() const;
    QString diaryFolder() const; // where the XDG rules put it for home()

    // The supplied store as the installed template; the report definition beside it.
    void installTemplate() const;
    void installReportDefinition() const;
    // A store in the program's folder (portable) or the user's, told from the
    // template by a run in its log.
    void putStore(const QString& folder, const QString& marker) const;

    QProcessEnvironment environment() const;
    StorePlaces places() const { return StorePlaces::ofProgram(programFolder(), environment()); }

    // Every file under the prefix with its size, time and content: equal exactly
    // when nothing there was written.
    QStringList prefixSnapshot() const;

private:
    QTemporaryDir root_;
};

// The file's bytes; empty for a missing file.
QByteArray bytesOf(const QString& path);
// The first column of the first row of a select on a store, as text ("" for NULL).
QString scalarOf(const QString& storePath, const QString& sql);

} // namespace hk::test
