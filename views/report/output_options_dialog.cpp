// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/output_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hk {

namespace {

// Lets the user adjust a printer's copies, collation and duplex mode before printing. The
// constructor builds the fields and fills them from the printer through readPrinter; accept writes
// them back, and showPrinterSetup hands the same printer to Qt's own dialog in between. The
// printer is held by reference, so it must outlive the dialog.
QString qtPrintText(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

} // namespace

OutputOptionsDialog::OutputOptionsDialog(QPrinter& printer, const ReportSettings& settings, QWidget* parent)
    : QDialog(parent), copies(new QSpinBox(this)),
      collate(new QCheckBox(qtPrintText("QPrintSettingsOutput", "Collate"), this)),
      duplex(new QComboBox(this)),
      printerSetup(new QPushButton(
          qtPrintText("QPrintPropertiesDialog", "Printer Properties") + QStringLiteral("..."), this)),
      printer_(printer), setups_(settings.setups) {
    setObjectName(QStringLiteral("OutputOptions"));
    setWindowTitle(settings.setupTitle);
    copies->setObjectName(QStringLiteral("copies"));
    // The spin box clamps to this range, so a larger count in the printer shows as 999.
    copies->setRange(1, 999);
    collate->setObjectName(QStringLiteral("collate"));
    duplex->setObjectName(QStringLiteral("duplex"));
    duplex->addItem(qtPrintText("QPrintSettingsOutput", "None"), int(QPrinter::DuplexNone));
    duplex->addItem(qtPrintText("QPrintSettingsOutput", "Long side"), int(QPrinter::DuplexLongSide));
    duplex->addItem(qtPrintText("QPrintSettingsOutput", "Short side"), int(QPrinter::DuplexShortSide));
    printerSetup->setObjectName(QStringLiteral("printerSetup"));

    auto* form = new QFormLayout;
    form->addRow(qtPrintText("QPrintSettingsOutput", "Copies:"), copies);
    form->addRow(QString(), collate);
    form->addRow(qtPrintText("QPrintSettingsOutput", "Duplex Printing"), duplex);
    form->addRow(QString(), printerSetup);
    // A row left out is only hidden: its field still carries the printer's value, which accept
    // writes back.
    form->setRowVisible(copies, settings.setups.testFlag(ReportSetup::Copies));
    form->setRowVisible(collate, settings.setups.testFlag(ReportSetup::Collation));
    form->setRowVisible(duplex, settings.setups.testFlag(ReportSetup::Duplex));
    form->setRowVisible(printerSetup, settings.setups.testFlag(ReportSetup::PrinterSetup));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(printerSetup, &QPushButton::clicked, this, &OutputOptionsDialog::showPrinterSetup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Must follow the addItem calls, because the duplex mode is looked up among the items.
    readPrinter();
}

void OutputOptionsDialog::readPrinter() {
    copies->setValue(printer_.copyCount());
    collate->setChecked(printer_.collateCopies());
    // findData gives -1 for a mode not in the list, such as DuplexAuto; max turns that into 0, the
    // "None" entry.
    duplex->setCurrentIndex(std::max(0, duplex->findData(int(printer_.duplex()))));
}

void OutputOptionsDialog::showPrinterSetup() {
    // This dialog changes the printer itself. Once accepted, the fields are read again, or OK
    // would overwrite its choices with the older ones shown here. Those choices stay in the
    // printer even if this dialog is then cancelled.
    QPrintDialog dialog(&printer_, this);
    // "destination file": Qt's print dialog then offers its PDF printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, setups_.testFlag(ReportSetup::DestinationFile));
    if (dialog.exec() == QDialog::Accepted)
        readPrinter();
}

void OutputOptionsDialog::accept() {
    printer_.setCopyCount(copies->value());
    printer_.setCollateCopies(collate->isChecked());
    // The item data is the enum value stored as an int by the constructor, so the order of the
    // items does not matter.
    printer_.setDuplex(static_cast<QPrinter::DuplexMode>(duplex->currentData().toInt()));
    QDialog::accept();
}

} // namespace hk
