// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/report_project.h"

#include "controls/busy_cursor.h"
#include "values/failure.h"
#include "views/report/report_document.h"
#include "views/report/report_windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace hk {

// Finds and loads the report definition, generates the pages with progress in a status window, and
// runs the preview on them. ReportProject::execute drives this: the definition is loaded on first
// use and kept, while the document is generated anew for each preview and lives until runPreview
// returns. statusProgress links the generator to the status window, carrying page numbers out and
// Cancel back as a false result.
QString statusText(const QString& format, int page) {
    QString text = format;
    return text.replace(QStringLiteral("%p"), QString::number(page));
}

std::function<bool(int page)> statusProgress(ReportStatus* status, const QString& format) {
    // A page takes a fraction of a millisecond to lay out and a few to print:
    // the window is told (and asked for Cancel) at the first page and then a few
    // times a second, as often as anyone can read it, not thousands of times.
    constexpr qint64 kTurnMs = 40;
    // The timer lives in the function object, so it keeps its state between calls; it begins
    // invalid, which lets the first page through. After a page told at 0 ms, one at 30 ms returns
    // true at once and one at 45 ms is told again. The status window must outlive this function,
    // which holds a plain pointer to it.
    return [status, format, since = QElapsedTimer()](int page) mutable {
        if (!status || (since.isValid() && since.elapsed() < kTurnMs))
            return true;
        since.start();
        status->setText(statusText(format, page));
        return !status->cancelRequested();
    };
}

ReportSystem::ReportSystem(const QString& name, ReportWindows& windows, QObject* parent)
    : QObject(parent), windows_(windows) {
    setObjectName(name);
}

ReportDataConnection::ReportDataConnection(const QString& name, const DataSet& dataSet, QObject* parent)
    : QObject(parent), dataSet_(dataSet) {
    setObjectName(name);
}

ReportProject::ReportProject(const QString& name, const QString& projectFile, ReportSystem& engine,
                             ReportDataConnection& connection, QObject* parent)
    : QObject(parent), projectFile_(projectFile), engine_(engine), connection_(connection) {
    setObjectName(name);
}

// A CSV export makes its folder current: the program's own copies are found all the same.
QString ReportProject::findProjectFile() const {
    QString inCurrent = QDir::toNativeSeparators(QDir::current().absoluteFilePath(projectFile_));
    if (QFileInfo(inCurrent).isFile())
        return inCurrent;
    const QStringList folders = fallbackFolders_ ? fallbackFolders_() : QStringList();
    for (const QString& folder : folders) {
        // An empty name would make QDir stand for the current folder, which was already searched.
        if (folder.isEmpty())
            continue;
        QString path = QDir::toNativeSeparators(QDir(folder).absoluteFilePath(projectFile_));
        if (QFileInfo(path).isFile())
            return path;
    }
    throw Failure(QStringLiteral("The following reporting project does not exist:\r\"%1\"").arg(inCurrent));
}

// The definition is stored only after its data name matches the connection, so a failed load
// leaves definition_ empty and the next execute tries again.
void ReportProject::load() {
    const QString path = findProjectFile();
    ReportDefinition definition = loadReportDefinition(path);
    if (definition.data != connection_.objectName())
        throw Failure(QStringLiteral("%1: the data connection \"%2\" does not exist")
                          .arg(QFileInfo(path).fileName(), definition.data));
    definition_ = std::move(definition);
}

void ReportProject::execute(const QString& userName) {
    ReportWindows& windows = engine_.windows();
    if (previewing_) {
        windows.raisePreview();
        return;
    }
    if (!definition_)
        load();

    const ReportSettings& settings = engine_.settings;
    // Declared outside the block below to outlive the progress function that points to it; it is
    // destroyed before the preview opens.
    std::unique_ptr<ReportStatus> status;
    if (settings.options.testFlag(ReportOption::ShowStatus))
        status = windows.openStatus(settings);
    std::optional<ReportDocument> doc;
    {
        const BusyCursor busy;
        doc = generateReport(*definition_, connection_.dataSet(), userName,
                             statusProgress(status.get(), settings.generatingText));
    }
    status.reset();
    if (!doc)
        return;

    // execute can be called again before runPreview returns, and the flag sends such a call to
    // raisePreview. It is cleared on an exception too, or later calls would never generate a
    // report again.
    previewing_ = true;
    try {
        windows.runPreview(settings, *doc);
    } catch (...) {
        previewing_ = false;
        throw;
    }
    previewing_ = false;
}

} // namespace hk
