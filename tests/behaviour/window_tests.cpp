// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/query.h"
#include "store/store_components.h"
#include "tests/support/form_fixture.h"
#include "tests/support/scripted_save_dialog.h"
#include "views/csv_export.h"
#include "views/report/report_document.h"
#include "views/report/report_preview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace hk::test {
namespace {

class WindowTest : public FormTest {
protected:
    void showOnPage(int page) {
        startForm();
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        form().PageControl1().setCurrentIndex(page);
    }
    // Through the window system, as a real key press arrives; a button pressed by its
    // shortcut clicks a moment later, so the test waits for what the click does.
    void pressAlt(Qt::Key key, const std::function<bool()>& clicked) {
        QTest::keyClick(form().windowHandle(), key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(clicked, kClickWaitMs)) << "Alt+" << QTest::toString(key);
    }
    // Opens the report preview from the history page's button with the definition in
    // the current folder, calls act once the preview stands open (however long
    // generating takes), and returns when the preview has closed. True when the
    // preview had to be closed from outside after 10 s.
    bool whileThePreviewIsOpen(const std::function<void(QWidget& preview)>& act) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(HK_REPORT_DEFINITION_PATH),
                                folder() + QStringLiteral("/WalkRecord.rav")));
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder());
        bool acted = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!acted && window->isVisible() &&
                    window->windowTitle() == QStringLiteral("Report Preview")) {
                    acted = true;
                    act(*window);
                }
            }
        });
        poll.start(50);
        // never wait forever, whatever happens
        bool rescued = false;
        QTimer::singleShot(10000, [&] {
            rescued = true;
            QApplication::closeAllWindows();
        });
        form().Button12Click(); // returns when the preview closes
        QDir::setCurrent(before);
        return rescued;
    }
    // Generous: only a failing test waits this long.
    static constexpr int kClickWaitMs = 30000;
};

TEST_F(WindowTest, HasItsCaptionSizeAndElevenPagesInOrder) {
    startForm();
    EXPECT_EQ(form().windowTitle(), "ホコミチ 1.0");
    EXPECT_EQ(form().size(), QSize(1004, 703));
    QTabWidget& pages = form().PageControl1();
    const QStringList captions{"データ登録",   "データ履歴", "歩行Navi",   "歩数グラフ",
                               "達成率グラフ", "BMIグラフ",  "歩数ベスト", "歩数ワースト",
                               "挑戦記録",     "起動記録",   "使用方法"};
    ASSERT_EQ(pages.count(), captions.size());
    for (int i = 0; i < pages.count(); ++i)
        EXPECT_EQ(pages.tabText(i), captions[i]);
    EXPECT_EQ(pages.currentIndex(), 0);
}

// Pages behind are kept from repainting; the page in front, however it came
// there, takes every update of every control on it.
TEST_F(WindowTest, ThePageInFrontTakesUpdatesHoweverItCameThere) {
    showOnPage(0);
    QTabWidget& pages = form().PageControl1();
    const auto takesUpdates = [&](int page) {
        QWidget& shown = *pages.widget(page);
        const QList<QWidget*> controls = shown.findChildren<QWidget*>();
        return shown.updatesEnabled() &&
               std::all_of(controls.begin(), controls.end(),
                           [](const QWidget* control) { return control->updatesEnabled(); });
    };
    for (int page = 1; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        EXPECT_TRUE(takesUpdates(page)) << "page " << page << ", chosen";
    }
    for (int page = 0; page < pages.count(); ++page) {
        QTest::keyClick(form().windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages.currentIndex() == page; }, kClickWaitMs));
        EXPECT_TRUE(takesUpdates(page)) << "page " << page << ", by Ctrl+Tab";
    }
}

class AltE : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(AltE, PressesTheExitButtonOfThePageShown) {
    showOnPage(GetParam());
    pressAlt(Qt::Key_E, [&] { return !form().isVisible(); });
    EXPECT_EQ(storedText(R"(select count(*) from "kztorvan:gcount" where END_DATE_TIME is not null)"), "1");
}

INSTANTIATE_TEST_SUITE_P(Pages, AltE, ::testing::Range(0, 11),
                         [](const auto& info) { return "Page" + std::to_string(info.param + 1); });

TEST_F(WindowTest, AltRRegistersAndAltNWorksOnlyWhileTheGoalIsReached) {
    showOnPage(0);
    pressAlt(Qt::Key_R, [&] { return !dialogs_.messages.isEmpty(); });
    EXPECT_EQ(dialogs_.messages, QStringList{"歩数が入力されていません。"});
    // Shortcut clicks come in the order of their keys: once the second Alt+R has
    // answered, an Alt+N that did anything would have done it.
    QTest::keyClick(form().windowHandle(), Qt::Key_N, Qt::AltModifier);
    pressAlt(Qt::Key_R, [&] { return dialogs_.messages.size() == 2; });
    EXPECT_EQ(dialogs_.messages.size(), 2);
    EXPECT_EQ(input().dbeChacount->text(), "1");
}

TEST_F(WindowTest, HomePageLinkOpensItsAddressAndTurnsPurple) {
    startForm();
    QList<QUrl> opened;
    form().setUrlOpener([&](const QUrl& url) { opened << url; });
    QLabel& link = *form().tabUserGuide().Label112;
    form().Label112Click(&link);
    form().Label112Click(&link);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.first(), QUrl(link.text()));
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(128, 0, 128));
    form().Label112Click(form().tabUserGuide().Button1); // not a label: nothing happens
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(WindowTest, AltCExportsTheHistoryAndAltPLooksForTheReportInTheCurrentFolder) {
    showOnPage(1);
    const QString csv = folder() + QStringLiteral("/out/history.txt");
    QDir().mkpath(folder() + QStringLiteral("/out"));
    form().setSaveDialog(std::make_unique<ScriptedSaveDialog>(csv));
    const QString before = QDir::currentPath();
    pressAlt(Qt::Key_C, [&] { return QFile::exists(csv); });
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray(kHistoryCsvHeader) + "\r\n");
    EXPECT_EQ(QDir::currentPath(), folder() + QStringLiteral("/out"));

    // the export made the output folder current, and it holds no report definition
    pressAlt(Qt::Key_P, [&] { return !dialogs_.errors.isEmpty(); });
    QDir::setCurrent(before);
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.first(),
              QStringLiteral("The following reporting project does not exist:\r\"%1/WalkRecord.rav\"")
                  .arg(folder() + QStringLiteral("/out")));
}

TEST_F(WindowTest, ExitWhileThePreviewIsOpenEndsTheRunAndTheHandler) {
    showOnPage(1);
    bool exitPressed = false;
    const bool rescued = whileThePreviewIsOpen([&](QWidget&) {
        exitPressed = true;
        QTest::mouseClick(form().tabWalkRecord().Button8, Qt::LeftButton);
    });
    EXPECT_TRUE(exitPressed);
    EXPECT_FALSE(rescued);
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(storedText(R"(select count(*) from "kztorvan:gcount" where END_DATE_TIME is not null)"), "1");
}

TEST_F(WindowTest, ThePreviewKeepsTheRowsOfTheClickWhenItsDayIsRegisteredAgainMeanwhile) {
    insertWalkRecord(1, 2009, 8, 2, 6000, "4.2");
    insertWalkRecord(1, 2009, 8, 3, 5000, "3.5");
    showOnPage(1);
    const Query& history = form().store().qrykzrecordSort;
    QString shownBefore, shownAfter, historyAfter, stepsTotal;
    // The main window stays usable while the preview is open: the day is registered
    // again there, and the history reads its rows again.
    const bool rescued = whileThePreviewIsOpen([&](QWidget& window) {
        auto* preview = qobject_cast<ReportPreviewWindow*>(&window);
        ASSERT_NE(preview, nullptr);
        const ReportDocument& doc = preview->document();
        shownBefore = doc.cells(1).join('|');
        typeInto(*input().edtRFootstep, "7777");
        typeInto(*input().edtRWeight, "65.5");
        typeInto(*input().edtRBFP, "20");
        clickRegister();
        historyAfter = history.displayText(1, history.fieldIndex("rcd_footstep"));
        shownAfter = doc.cells(1).join('|');
        stepsTotal = doc.totals()[1].value; // counted now, on the last page's first drawing
        preview->close();
    });
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('\n').toStdString();
    EXPECT_EQ(historyAfter, "7777");
    EXPECT_TRUE(shownBefore.startsWith(QStringLiteral("2009/08/03|月|5,000|"))) << shownBefore.toStdString();
    EXPECT_EQ(shownAfter.toStdString(), shownBefore.toStdString());
    EXPECT_EQ(stepsTotal.toStdString(), "11,000 歩");
}

} // namespace
} // namespace hk::test
