#include "views/report/output_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hk {

OutputOptionsDialog::OutputOptionsDialog(QPrinter& printer, const ReportSettings& settings, QWidget* parent)
    : QDialog(parent), copies(new QSpinBox(this)), collate(new QCheckBox(QStringLiteral("Collate"), this)),
      duplex(new QComboBox(this)), printerSetup(new QPushButton(QStringLiteral("Printer Setup..."), this)),
      printer_(printer) {
    setObjectName(QStringLiteral("OutputOptions"));
    setWindowTitle(settings.setupTitle);
    copies->setObjectName(QStringLiteral("copies"));
    copies->setRange(1, 999);
    collate->setObjectName(QStringLiteral("collate"));
    duplex->setObjectName(QStringLiteral("duplex"));
    duplex->addItem(QStringLiteral("None"), int(QPrinter::DuplexNone));
    duplex->addItem(QStringLiteral("Long side"), int(QPrinter::DuplexLongSide));
    duplex->addItem(QStringLiteral("Short side"), int(QPrinter::DuplexShortSide));
    printerSetup->setObjectName(QStringLiteral("printerSetup"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Copies"), copies);
    form->addRow(QString(), collate);
    form->addRow(QStringLiteral("Duplex"), duplex);
    form->addRow(QString(), printerSetup);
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
    readPrinter();
}

void OutputOptionsDialog::readPrinter() {
    copies->setValue(printer_.copyCount());
    collate->setChecked(printer_.collateCopies());
    duplex->setCurrentIndex(std::max(0, duplex->findData(int(printer_.duplex()))));
}

void OutputOptionsDialog::showPrinterSetup() {
    QPrintDialog dialog(&printer_, this);
    // The report is not saved from the preview: no printing into a file.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() == QDialog::Accepted)
        readPrinter();
}

void OutputOptionsDialog::accept() {
    printer_.setCopyCount(copies->value());
    printer_.setCollateCopies(collate->isChecked());
    printer_.setDuplex(static_cast<QPrinter::DuplexMode>(duplex->currentData().toInt()));
    QDialog::accept();
}

} // namespace hk
