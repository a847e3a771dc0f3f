#pragma once

class QPrinter;

namespace hk {

struct ReportDocument;
struct ReportSettings;
class ReportWindows;

// Prints every page as the print job settings.jobTitle, scaled by the printer
// scale, with settings.printingText in the status window when the options ask
// for one. Cancel there aborts the job: the result is then false.
// Fails when the printer cannot be started.
bool printReport(QPrinter& printer, const ReportDocument& doc, const ReportSettings& settings,
                 ReportWindows& windows);

} // namespace hk
