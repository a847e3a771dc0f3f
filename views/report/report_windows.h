// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows around a report: the status window while pages are generated or
// printed, and the preview. The program shows Qt windows (QtReportWindows);
// tests give their own.

#include "views/report/report_settings.h"

#include <functional>
#include <memory>

namespace hk {

struct ReportDocument;

class ReportStatus {
public:
    virtual ~ReportStatus() = default;
    virtual void setText(const QString& text) = 0;
    // Whether Cancel has been pressed; lets the window handle its events first.
    virtual bool cancelRequested() = 0;
};

// What generating or printing reports before each page: format (its %p the page's
// number) in the status window when there is one, and whether to go on. The
// window hears of the first page and then of a page every few tens of
// milliseconds; Cancel is looked at as often.
std::function<bool(int page)> statusProgress(ReportStatus* status, const QString& format);

class ReportWindows {
public:
    virtual ~ReportWindows() = default;
    // A status window titled settings.statusTitle, open until the object goes.
    virtual std::unique_ptr<ReportStatus> openStatus(const ReportSettings& settings) = 0;
    // Shows the preview of the document and returns once the user has closed it.
    virtual void runPreview(const ReportSettings& settings, const ReportDocument& doc) = 0;
    // Brings the open preview to the front.
    virtual void raisePreview() = 0;
};

} // namespace hk
