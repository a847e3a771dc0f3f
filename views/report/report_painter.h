// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one renderer of the report: draws a generated page on any QPainter
// (the preview, a printer, a PDF writer, an image) at that device's resolution.

#include "views/report/report_document.h"

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace hk {

// Draws one page with the sheet's top-left corner at the painter's origin.
void paintReportPage(QPainter& painter, const ReportDocument& doc, int page);

// Gives a paged device the report's sheet, with no margins of its own (a
// printer draws on the whole sheet). Call before painting on it.
void setReportPage(QPagedPaintDevice& device, const ReportDocument& doc);

// Every page on a paged device, a new sheet before each but the first, scaled
// across and down (1 = 100 percent). beforePage is told the number (from 1)
// of each page about to be drawn; returning false stops, and the result is false.
bool paintReport(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& doc,
                 const std::function<bool(int page)>& beforePage = {}, double scaleX = 1, double scaleY = 1);

} // namespace hk
