// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report components: the report system (settings and windows), the data
// connection over a data set, and the project that loads its definition file
// and runs the report.

#include "views/report/report_definition.h"
#include "views/report/report_settings.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace hk {

class DataSet;
class ReportWindows;

class ReportSystem : public QObject {
    Q_OBJECT
public:
    ReportSystem(const QString& name, ReportWindows& windows, QObject* parent = nullptr);
    ReportSettings settings;
    ReportWindows& windows() const { return windows_; }

private:
    ReportWindows& windows_;
};

// The report reads its rows through this connection, found by its name.
class ReportDataConnection : public QObject {
    Q_OBJECT
public:
    ReportDataConnection(const QString& name, const DataSet& dataSet, QObject* parent = nullptr);
    const DataSet& dataSet() const { return dataSet_; }

private:
    const DataSet& dataSet_;
};

class ReportProject : public QObject {
    Q_OBJECT
public:
    ReportProject(const QString& name, const QString& projectFile, ReportSystem& engine,
                  ReportDataConnection& connection, QObject* parent = nullptr);

    const QString& projectFile() const { return projectFile_; }
    // Where the project file is looked for, in order, when the current folder has
    // none (the diary folder, then the installed share folder); asked at each load.
    void setFallbackFolders(std::function<QStringList()> folders) { fallbackFolders_ = std::move(folders); }
    bool isLoaded() const { return definition_.has_value(); }

    // Loads the project file on the first call (relative to the current folder at
    // that moment, else from the first fallback folder that holds it), generates
    // the report with the status window and shows the preview; returns when the
    // preview closes. Cancel in the status window ends
    // it without a preview. While a preview is open, a second call brings that
    // preview to the front and returns.
    void execute(const QString& userName);

private:
    QString findProjectFile() const;
    void load();

    QString projectFile_;
    std::function<QStringList()> fallbackFolders_;
    ReportSystem& engine_;
    ReportDataConnection& connection_;
    std::optional<ReportDefinition> definition_;
    bool previewing_ = false;
};

} // namespace hk
