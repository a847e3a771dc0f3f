// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own windows as the program opens them: the error box, the save dialog, the print
// dialog and the preview, in the window's font, their texts whole.

#include "app/pages/window_font.h"
#include "app/qt_japanese.h"
#include "controls/dialogs.h"
#include "tests/support/form_fixture.h"
#include "views/csv_export.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTranslator>

namespace hk::test {
namespace {

// What the user reads in a dialog: every label and button shown whole, every entry of
// its lists (the file dialog's places) within its row.
void expectReadableInTheWindowFont(QWidget& dialog) {
    dialog.show();
    QApplication::processEvents();
    const QString family = QFontInfo(windowFont()).family();
    int texts = 0;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const std::string name =
            widget->metaObject()->className() + (' ' + widget->objectName().toStdString());
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && !label->text().isEmpty() && !label->wordWrap()) {
            EXPECT_EQ(QFontInfo(label->font()).family(), family) << name;
            EXPECT_LE(label->sizeHint().width(), label->width())
                << name << " " << label->text().toStdString();
            ++texts;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                   button && !button->text().isEmpty()) {
            EXPECT_EQ(QFontInfo(button->font()).family(), family) << name;
            EXPECT_LE(button->sizeHint().width(), button->width())
                << name << " " << button->text().toStdString();
            ++texts;
        } else if (auto* list = qobject_cast<QAbstractItemView*>(widget); list && list->model()) {
            EXPECT_EQ(QFontInfo(list->font()).family(), family) << name;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row) {
                const QModelIndex entry = list->model()->index(row, 0, root);
                const QRect place = list->visualRect(entry);
                if (place.isEmpty() || !list->viewport()->rect().intersects(place))
                    continue;
                EXPECT_LE(list->sizeHintForIndex(entry).width(), place.width())
                    << name << " " << entry.data().toString().toStdString();
            }
        }
    }
    EXPECT_GT(texts, 0);
    dialog.hide();
}

class DialogLookTest : public FormTest {
protected:
    // Qt's texts in Japanese, as the program shows them.
    static void SetUpTestSuite() { japanese_ = installQtJapanese(*QCoreApplication::instance()); }
    static void TearDownTestSuite() {
        QCoreApplication::removeTranslator(japanese_);
        delete japanese_;
    }
    void SetUp() override {
        ASSERT_NE(japanese_, nullptr) << "qt6-translations-l10n is missing";
        startForm();
    }

    static inline QTranslator* japanese_ = nullptr;
};

TEST_F(DialogLookTest, ErrorBoxReadsInTheWindowFont) {
    const auto box = makeErrorBox(QStringLiteral("'19あ173/3/6' は日付ではありません."), &form());
    expectReadableInTheWindowFont(*box);
}

TEST_F(DialogLookTest, SaveDialogReadsInTheWindowFont) {
    const auto dialog = makeSaveDialog1(&form());
    dialog->setOption(QFileDialog::DontUseNativeDialog); // as on a desktop without a platform theme
    expectReadableInTheWindowFont(*dialog);
}

TEST_F(DialogLookTest, PrintDialogAndPreviewReadInTheWindowFont) {
    QPrinter printer;
    QPrintDialog print(&printer, &form());
    expectReadableInTheWindowFont(print);
    QPrintPreviewDialog preview(&printer, &form());
    expectReadableInTheWindowFont(preview);
}

} // namespace
} // namespace hk::test
