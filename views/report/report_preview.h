// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/report/report_settings.h"

#include <QWidget>

class QAction;
class QLabel;

namespace hk {

class Dialogs;
class ReportPageView;
class ReportWindows;
struct ReportDocument;

// "Report Preview": the generated pages with page navigation, zoom, print and
// close. There is no save command; printing goes to a printer or, when none is
// installed or the print dialog says so, into a PDF file the user names.
class ReportPreviewWindow : public QWidget {
    Q_OBJECT
public:
    ReportPreviewWindow(const ReportSettings& settings, const ReportDocument& doc, ReportWindows& windows,
                        Dialogs& dialogs, QWidget* parent = nullptr);

    // Shown maximised, minimised or normal as the settings say; modal only when
    // the options ask for it.
    void showAsSet();

    ReportPageView* pages() const { return pages_; }
    const ReportDocument& document() const { return doc_; }
    QAction* printAction() const { return print_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void print();
    void showError(const QString& message);
    void showPageNumber();

    const ReportSettings& settings_;
    const ReportDocument& doc_;
    ReportWindows& windows_;
    Dialogs& dialogs_;
    ReportPageView* pages_;
    QLabel* pageNumber_;
    QAction* print_ = nullptr;
};

} // namespace hk
