// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/report/report_windows.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStringList>
#include <functional>

namespace hk::test {

// Report windows that open nothing: they record what would be shown.
class RecordingReportWindows final : public ReportWindows {
public:
    struct Status final : ReportStatus {
        Status(RecordingReportWindows& owner) : owner_(owner) {}
        void setText(const QString& text) override {
            owner_.statusTexts << text;
            owner_.busyAtStatus << waitCursorShown();
        }
        bool cancelRequested() override { return owner_.cancelAtStatus == owner_.statusTexts.size(); }
        ~Status() override { ++owner_.statusClosed; }
        RecordingReportWindows& owner_;
    };

    std::unique_ptr<ReportStatus> openStatus(const ReportSettings& settings) override {
        statusTitles << settings.statusTitle;
        return std::make_unique<Status>(*this);
    }
    void runPreview(const ReportSettings& settings, const ReportDocument& doc) override {
        previewTitles << settings.previewTitle;
        busyAtPreview << waitCursorShown();
        if (onPreview)
            onPreview(settings, doc);
    }
    void raisePreview() override { ++raised; }

    static bool waitCursorShown() {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }

    QStringList statusTitles;
    QList<bool> busyAtStatus;  // the wait cursor at each status text
    QList<bool> busyAtPreview; // and at each preview
    QStringList statusTexts;
    QStringList previewTitles;
    int statusClosed = 0;
    int raised = 0;
    int cancelAtStatus = -1; // Cancel is pressed once this many texts were shown
    std::function<void(const ReportSettings&, const ReportDocument&)> onPreview;
};

} // namespace hk::test
