// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/report/report_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace hk {

// "Output Options" before printing from the preview: copies, collation, duplex
// and printer setup, each offered when the setups include it; the printer setup
// offers a PDF file when they include the file destination. OK writes the
// choices to the printer. Its words are those of Qt's print dialog, so that Qt's
// translations carry them.
class OutputOptionsDialog : public QDialog {
    Q_OBJECT
public:
    OutputOptionsDialog(QPrinter& printer, const ReportSettings& settings, QWidget* parent = nullptr);

    void accept() override;

    QSpinBox* copies;
    QCheckBox* collate;
    QComboBox* duplex;
    QPushButton* printerSetup;

private:
    void showPrinterSetup();
    void readPrinter();

    QPrinter& printer_;
    const ReportSetups setups_;
};

} // namespace hk
