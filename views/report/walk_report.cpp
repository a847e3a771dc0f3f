// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/walk_report.h"

namespace hk {

// Hands the project both the report system and the data connection, which the header declares
// before it so they exist first; run() sets the options, then executes.
WalkReport::WalkReport(const DataSet& history, ReportWindows& windows, QObject* parent)
    : QObject(parent), rvsWalkRecord(QStringLiteral("rvsWalkRecord"), windows, this),
      rvdWalkRecord(QStringLiteral("rvdWalkRecord"), history, this),
      rvpWalkRecord(QStringLiteral("rvpWalkRecord"), QStringLiteral("WalkRecord.rav"), rvsWalkRecord,
                    rvdWalkRecord, this) {
    // The titles, status texts, job title, zoom and printer scale keep their
    // defaults (ReportSettings).
}

void WalkReport::run(const QString& userName) {
    ReportSettings& settings = rvsWalkRecord.settings;
    // Replaces the default set whole: 0x3C becomes 0x0C, dropping AllowPreviewSave and
    // ModalPreview.
    settings.options = ReportOption::ShowStatus | ReportOption::AllowPreviewPrint;
    settings.previewState = ReportWindowState::Maximized;
    // 0x1FF without bit 0x001 gives 0x1FE, so SetupWhenPreviewPrinting stays set.
    settings.setups = ReportSetups::fromInt(0x1FF) & ~ReportSetups(ReportSetup::SetupBeforeOutput);
    settings.destination = ReportDestination::Preview;
    rvpWalkRecord.execute(userName);
}

} // namespace hk
