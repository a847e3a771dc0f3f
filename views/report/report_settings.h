// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>
#include <QString>

namespace hk {

// The members of the report system's option set, lowest first.
enum class ReportOption : unsigned {
    UseFile = 0x01,
    WaitForOk = 0x02,
    ShowStatus = 0x04,
    AllowPreviewPrint = 0x08,
    AllowPreviewSave = 0x10,
    ModalPreview = 0x20,
    DoNotGenerate = 0x40,
};
Q_DECLARE_FLAGS(ReportOptions, ReportOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReportOptions)

// The choices of the output-options dialog, lowest first.
enum class ReportSetup : unsigned {
    SetupBeforeOutput = 0x001,
    Copies = 0x002,
    Collation = 0x004,
    Duplex = 0x008,
    DestinationPreview = 0x010,
    DestinationPrinter = 0x020,
    DestinationFile = 0x040,
    PrinterSetup = 0x080,
    SetupWhenPreviewPrinting = 0x100,
};
Q_DECLARE_FLAGS(ReportSetups, ReportSetup)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReportSetups)

enum class ReportWindowState { Normal, Minimized, Maximized };
enum class ReportDestination { Printer, Preview, File };

// Settings of the report system; a report that sets nothing runs with these.
struct ReportSettings {
    ReportOptions options = ReportOption::ShowStatus | ReportOption::AllowPreviewPrint |
                            ReportOption::AllowPreviewSave | ReportOption::ModalPreview;
    ReportWindowState previewState = ReportWindowState::Normal;
    ReportSetups setups = ReportSetups::fromInt(0x1FF);
    ReportDestination destination = ReportDestination::Printer;
    QString setupTitle = QStringLiteral("Output Options");
    QString statusTitle = QStringLiteral("Report Status");
    QString previewTitle = QStringLiteral("Report Preview");
    QString generatingText = QStringLiteral("Generating page %p");
    QString printingText = QStringLiteral("Printing page %p");
    QString jobTitle = QStringLiteral("Rave Report");
    int previewZoom = 100;   // percent
    int printerScaleX = 100; // percent across
    int printerScaleY = 100; // percent down
};

// A status text with the page number in place of %p.
QString statusText(const QString& format, int page);

} // namespace hk
