// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/pdf_file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace hk {

// Asks for the name of a PDF to write, starting from a proposed path in the documents folder, or
// in the home folder when the documents folder is unknown or does not exist. Nothing is created or
// written here.
QString defaultPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("歩行記録.pdf"));
}

std::optional<QString> choosePdfFile(QWidget* parent) {
    QFileDialog dialog(parent, QCoreApplication::translate("QPrintDialog", "Write PDF file"));
    dialog.setObjectName(QStringLiteral("PdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    // Added when the typed name has no suffix: "walk" comes back as "walk.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QString proposed = defaultPdfPath();
    // The folder is set first, so that the bare name selected next is taken within it.
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace hk
