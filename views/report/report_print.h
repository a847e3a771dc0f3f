// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinter;

namespace hk {

struct ReportDocument;
struct ReportSettings;
class ReportWindows;

// Prints every page as the print job settings.jobTitle, scaled by the printer
// scale, with settings.printingText in the status window when the options ask
// for one; each page is drawn as it goes out. Cancel there aborts the job: the
// result is then false. A PDF file is whole or not there: it replaces the chosen
// file only when complete, so Cancel or a failure leave that file as it was.
// Fails when the printer cannot be started or the PDF cannot be written.
bool printReport(QPrinter& printer, const ReportDocument& doc, const ReportSettings& settings,
                 ReportWindows& windows);

} // namespace hk
