// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The walk history report (the history page's button Button12).
//
// Entry point:
//   QtReportWindows windows(mainWindow, dialogs);
//   WalkReport report(qrykzrecordSort, windows, mainWindow);
//   report.run(userName);   // Button12Click: returns when the preview closes
// A missing or faulty WalkRecord.rav is thrown as hk::Failure for the
// window's error box.

#include "views/report/report_project.h"

namespace hk {

class WalkReport : public QObject {
    Q_OBJECT
public:
    WalkReport(const DataSet& history, ReportWindows& windows, QObject* parent = nullptr);

    ReportSystem rvsWalkRecord;
    ReportDataConnection rvdWalkRecord;
    ReportProject rvpWalkRecord;

    // Button12Click: writes the report system's options, preview state, setups
    // and destination, then runs the project over the history.
    void run(const QString& userName);
};

} // namespace hk
