// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/report/report_preview.h"
#include "views/report/report_windows.h"

#include <QPointer>

class QWidget;

namespace hk {

class Dialogs;

// The report's Qt windows. The status window is modal while it is open and
// stands over the window it belongs to: the main window while pages are
// generated, the preview while they print. The preview is not modal (unless
// the options say so): the main window keeps working, and runPreview waits in a
// local event loop until the preview is closed.
class QtReportWindows final : public ReportWindows {
public:
    QtReportWindows(QWidget* owner, Dialogs& dialogs) : owner_(owner), dialogs_(dialogs) {}

    std::unique_ptr<ReportStatus> openStatus(const ReportSettings& settings) override;
    void runPreview(const ReportSettings& settings, const ReportDocument& doc) override;
    void raisePreview() override;

    ReportPreviewWindow* preview() const { return preview_; }

private:
    QWidget* owner_;
    Dialogs& dialogs_;
    QPointer<ReportPreviewWindow> preview_;
};

} // namespace hk
