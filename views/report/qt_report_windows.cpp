// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/report/qt_report_windows.h"

#include "views/report/report_preview.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk {
namespace {

// Shows the progress window of a report and runs its preview. StatusWindow is shown without a loop
// of its own, so it reacts when the job polls cancelRequested. QtReportWindows keeps the current
// preview in a QPointer, which turns null when that window is destroyed; openStatus and
// raisePreview rely on this to tell whether there is one.
class StatusWindow final : public ReportStatus {
public:
    StatusWindow(const ReportSettings& settings, QWidget* owner)
        : dialog_(owner), text_(new QLabel(&dialog_)) {
        dialog_.setObjectName(QStringLiteral("ReportStatus"));
        dialog_.setWindowTitle(settings.statusTitle);
        dialog_.setWindowModality(Qt::ApplicationModal);
        text_->setMinimumWidth(240);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog_);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
        // Escape and closing the window also end in rejected, so they cancel just as the button
        // does.
        QObject::connect(&dialog_, &QDialog::rejected, [this] { cancelled_ = true; });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
        auto* layout = new QVBoxLayout(&dialog_);
        layout->addWidget(text_);
        layout->addWidget(buttons);
        dialog_.show();
    }

    void setText(const QString& text) override { text_->setText(text); }

    bool cancelRequested() override {
        // Delivers the waiting clicks and repaints first; without it a click on Cancel would not
        // be seen during a long job.
        QCoreApplication::processEvents();
        return cancelled_;
    }

private:
    // Declared before text_, whose label takes it as parent. As a member with a Qt parent, it must
    // be destroyed before that parent, which would otherwise delete it.
    QDialog dialog_;
    QLabel* text_;
    bool cancelled_ = false;
};

} // namespace

std::unique_ptr<ReportStatus> QtReportWindows::openStatus(const ReportSettings& settings) {
    // Printing from the preview: the status stands over the preview, and closing it
    // hands the front back to the preview, not to the main window.
    QWidget* over = preview_ && preview_->isVisible() ? static_cast<QWidget*>(preview_.data()) : owner_;
    return std::make_unique<StatusWindow>(settings, over);
}

void QtReportWindows::runPreview(const ReportSettings& settings, const ReportDocument& doc) {
    preview_ = new ReportPreviewWindow(settings, doc, *this, dialogs_, owner_);
    QEventLoop loop;
    QObject::connect(preview_, &ReportPreviewWindow::closed, &loop, &QEventLoop::quit);
    // If the owner is destroyed and takes the preview with it, this ends the loop too.
    QObject::connect(preview_, &QObject::destroyed, &loop, &QEventLoop::quit);
    preview_->showAsSet();
    loop.exec();
    // data() is null if the preview is already gone, and deleting null does nothing.
    delete preview_.data();
}

void QtReportWindows::raisePreview() {
    if (!preview_)
        return;
    preview_->showAsSet();
    preview_->raise();
    preview_->activateWindow();
}

} // namespace hk
