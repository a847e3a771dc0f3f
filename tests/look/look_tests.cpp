// SPDX-License-Identifier: GPL-3.0-or-later
// How the window reads under the locale the test runs in (CTest runs this binary under
// LANG=ja_JP.UTF-8 and under LANG=C): the face, texts that fit, values whose start shows,
// readable disabled texts, accessible names and emoji glyphs.

#include "app/pages/window_font.h"
#include "controls/data_set_model.h"
#include "controls/db_grid.h"
#include "controls/field_colour.h"
#include "controls/grid_cells.h"
#include "controls/up_down.h"
#include "tests/support/form_fixture.h"
#include "views/db_chart.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace hk::test {
namespace {

// Opens the form on ten stored walk records and checks what a user can read off it, mostly by
// measuring finished widgets instead of calling the code that lays them out. SetUp stores the
// records, then shows the form. Most tests take their widgets from shownWidgets(), which brings
// each page to the front in turn, and use nameOf() to say in a failure which widget was at fault.
// Fonts, text widths, palette colours and accessible names are read from the widgets; the tab
// captions and the emoji are judged on grabbed pixels.
class LookTest : public FormTest {
protected:
    // The tenth day is longer by 0.0001 so that the total needs all four decimals: 9 x 16.2136 +
    // 16.2137 = 162.1361, which is 36.8361 beyond 125.3. Ten equal days would give 162.1360, whose
    // last digit is zero, and a shorter text to fit.
    void SetUp() override {
        // Realistic values.
        // Ten days a little beyond the goal: "-36.8361" to go.
        for (int day = 1; day <= 10; ++day)
            insertWalkRecord(1, 2009, 8, day, 23163, day < 10 ? "16.2136" : "16.2137");
        // Without a where clause the update reaches every row, so whichever row a test picks has a
        // weight, rates and a memo with emoji. The divisor's ".0" keeps this from being a
        // whole-number division: 229745/10000.0 is 22.9745, not 22.
        execSql(R"(update "kztorvan:kzrecord" set rcd_weight = 65.25, bmi = 229745/10000.0, bfp = 20.25,
                   diary = '朝の散歩 😀🍙')");
        startForm();
        form().show();
        QApplication::processEvents();
    }

    // A widget on a page that is not in front reports isVisible() as false, so each page is made
    // current and its events are processed before its widgets are collected. The list spans all
    // pages, but the call ends with the first page in front: widgets from the others are hidden
    // again by the time the caller sees them, and a test that needs one painted has to bring its
    // page back.
    QList<QWidget*> shownWidgets() {
        QList<QWidget*> shown;
        QTabWidget& pages = form().PageControl1();
        for (int page = 0; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            QApplication::processEvents();
            for (QWidget* widget : pages.widget(page)->findChildren<QWidget*>())
                if (widget->isVisible())
                    shown << widget;
        }
        pages.setCurrentIndex(0);
        return shown;
    }
};

// Climbs from an unnamed widget to its parent until it meets a widget with an object name, a label
// or a top-level widget. An unnamed QWidget inside a widget named "grid" gives "QWidget in grid".
// Labels end the climb because their text tells them apart.
QString nameOf(const QWidget* widget) {
    if (widget->objectName().isEmpty() && !qobject_cast<const QLabel*>(widget) && widget->parentWidget())
        return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" in ") +
               nameOf(widget->parentWidget());
    // Reached with a named widget, an unnamed label, which gives its class and text, or an unnamed
    // top-level widget, which gives its class alone.
    return widget->objectName().isEmpty()
               ? QString::fromLatin1(widget->metaObject()->className()) + ' ' +
                     (qobject_cast<const QLabel*>(widget) ? static_cast<const QLabel*>(widget)->text()
                                                          : QString())
               : widget->objectName();
}

TEST_F(LookTest, EveryControlUsesTheChosenProportionalFace) {
    if (qEnvironmentVariable("LANG").startsWith(QLatin1String("ja_JP"))) {
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("IPA Pゴシック")))
            << "fontconfig lists the Japanese names under this locale";
    }
    // QFontInfo describes the font that was matched on this machine, not the one asked for.
    // Comparing these families below therefore catches a widget whose request fell back to another
    // face.
    const QFontInfo chosen(windowFont());
    EXPECT_FALSE(chosen.fixedPitch()) << chosen.family().toStdString();
    // The exact face is pinned only where Tahoma is not installed. The expected raw font name is
    // the same string under both locales, unlike the family names fontconfig lists.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        EXPECT_EQ(QRawFont::fromFont(windowFont()).familyName(), "IPAPGothic");
    }
    QList<QWidget*> widgets = shownWidgets();
    // The tab bar belongs to the tab widget and not to a page, so shownWidgets() does not return
    // it.
    widgets << form().PageControl1().tabBar();
    for (QWidget* widget : widgets) {
        const QFontInfo used(widget->font());
        EXPECT_EQ(used.family(), chosen.family()) << nameOf(widget).toStdString();
    }
    // pixelSize() is -1 for a font sized in points, so this also requires the size to be set in
    // pixels.
    EXPECT_EQ(form().PageControl1().tabBar()->font().pixelSize(), 16);
}

TEST_F(LookTest, CaptionsButtonsAndTabsShowTheirWholeText) {
    for (QWidget* widget : shownWidgets()) {
        const std::string name = nameOf(widget).toStdString();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            // A label is measured by its text alone against the room inside its margins; the
            // buttons below are measured by their size hint.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << name;
            // Only children of the same parent are compared, because geometry() is relative to the
            // parent and rectangles from different parents cannot be intersected.
            for (QWidget* sibling :
                 label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (sibling != label && sibling->isVisible() && qobject_cast<QLineEdit*>(sibling)) {
                    EXPECT_FALSE(label->geometry().intersects(sibling->geometry()))
                        << name << " touches " << nameOf(sibling).toStdString();
                }
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                   button && !button->text().isEmpty()) {
            // The size hint includes the style's frame and margins around the text, so a button
            // that holds only the bare text still fails.
            EXPECT_LE(button->sizeHint().width(), button->width()) << name;
        }
    }
    QTabBar* tabs = form().PageControl1().tabBar();
    // The tabs stand in a row, so if the last one ends inside the bar, the ones before it do too.
    EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width()) << "no tab behind the scroll arrows";
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_LT(tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)), tabs->tabRect(tab).width())
            << tabs->tabText(tab).toStdString();
}

// The columns of an image that hold a pixel of the ink's colour, from the first to the last.
int inkWidth(const QImage& image, const QColor& ink) {
    // These starting values lie outside the image on opposite sides, so an image without any ink
    // leaves last below first and gives a width of 0.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are added up, which lets in pixels softened by
            // antialiasing. With black ink, a grey of 31 in each channel sums to 93 and counts; a
            // grey of 32 sums to 96 and does not.
            if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                    std::abs(pixel.blue() - ink.blue()) <
                96) {
                first = std::min(first, x);
                last = std::max(last, x);
                // One matching pixel settles the column, so only the inner loop ends here.
                break;
            }
        }
    // Both end columns count: ink from column 5 to column 14 is 10 wide, gaps between the letters
    // included.
    return last < first ? 0 : last - first + 1;
}

// As drawn, not only as measured: a style's label padding wider than the tab cuts both ends.
TEST_F(LookTest, TabCaptionsAreDrawnWhole) {
    QTabBar& tabs = *form().PageControl1().tabBar();
    // The bar is grabbed once and cut up per tab below, so each caption is judged as the style
    // painted it in its place.
    const QImage drawn = tabs.grab().toImage();
    const QColor ink = tabs.palette().color(QPalette::WindowText);
    for (int tab = 0; tab < tabs.count(); ++tab) {
        const QRect place = tabs.tabRect(tab);
        // The reference is drawn on an image twice the tab's size, so the caption has room that
        // the tab may lack. Font, ink and background are the tab bar's own, which leaves clipping
        // as the difference to be found.
        QImage alone(place.size() * 2, QImage::Format_RGB32);
        alone.fill(tabs.palette().color(QPalette::Window));
        QPainter painter(&alone);
        painter.setFont(tabs.font());
        painter.setPen(ink);
        painter.drawText(alone.rect(), Qt::AlignCenter, tabs.tabText(tab));
        painter.end();
        // Two columns of slack allow for edge pixels that fall differently when the same text is
        // drawn at another position. A caption cut at its ends loses more than that.
        EXPECT_GE(inkWidth(drawn.copy(place), ink), inkWidth(alone, ink) - 2)
            << tabs.tabText(tab).toStdString();
    }
}

TEST_F(LookTest, DisplayValuesShowTheirStart) {
    InputPage& in = input();
    // The sign is negative because the distance walked in SetUp is already beyond the goal.
    EXPECT_EQ(form().tabRailroad().edtNextStnKM->text(), "-36.8361");
    // A rate wider than its box: its start stays in view.
    in.edtProgressRate->setText(QStringLiteral("5,188.62"));
    for (QWidget* widget : shownWidgets()) {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit || edit->text().isEmpty())
            continue;
        // A box counts as display only if the user cannot type in it: read-only, disabled or
        // unable to take the focus. Editable boxes are left out because their cursor may stand
        // anywhere.
        const bool display = edit->isReadOnly() || !edit->isEnabled() || edit->focusPolicy() == Qt::NoFocus;
        if (!display)
            continue;
        SCOPED_TRACE(nameOf(edit).toStdString() + " " + edit->text().toStdString());
        // QLineEdit::setText() leaves the cursor at the end, and a long text then scrolls until
        // its start is out of sight. The cursor has to be put back to 0 after a value is set, as
        // the rate set above shows.
        EXPECT_EQ(edit->cursorPosition(), 0);
        // With the cursor at 0, its rectangle marks where the text begins; its centre inside the
        // box means that the start is in view.
        EXPECT_TRUE(edit->rect().contains(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    }
}

TEST_F(LookTest, GridCellsShowWholeValuesAtTheirColumnWidths) {
    for (QWidget* widget : shownWidgets()) {
        auto* grid = qobject_cast<DbGrid*>(widget);
        if (!grid)
            continue;
        const QAbstractItemModel& model = *grid->model();
        // A grid without rows would pass the loops below without a single comparison.
        ASSERT_GT(model.rowCount(), 0) << nameOf(grid).toStdString();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                const QString text = model.data(index).toString();
                const auto alignment = Qt::Alignment(model.data(index, Qt::TextAlignmentRole).toInt());
                // The text has to fit the part of the cell left for it under its own alignment,
                // not the whole cell. Only the width of the rectangle matters, so rows scrolled
                // out of view are checked as well.
                const QRect area = GridCells::textArea(grid->visualRect(index), alignment);
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(text), area.width())
                    << nameOf(grid).toStdString() << " "
                    << model.headerData(column, Qt::Horizontal).toString().toStdString() << " '"
                    << text.toStdString() << "'";
            }
        }
        QHeaderView& titles = *grid->horizontalHeader();
        for (int column = 0; column < model.columnCount(); ++column) {
            QStyleOptionHeader title;
            title.initFrom(&titles);
            // initFrom() fills in the rectangle of the whole header, so the section's own
            // rectangle has to be set after it.
            title.rect =
                QRect(titles.sectionViewportPosition(column), 0, titles.sectionSize(column), titles.height());
            // The style says how much of a section is left for the title once its margins are
            // taken off.
            const QRect label = titles.style()->subElementRect(QStyle::SE_HeaderLabel, &title, &titles);
            const QString text = model.headerData(column, Qt::Horizontal).toString();
            EXPECT_LE(titles.fontMetrics().horizontalAdvance(text), label.width())
                << nameOf(grid).toStdString() << " title " << text.toStdString();
        }
    }
}

// ---------------------------------------------------------------- colours

struct Colours {
    // Both colours come from the same palette group; a mixed pair would give a contrast that is
    // never on screen.
    QColor text;
    QColor background;
};

// Picks the pair of palette roles by the kind of widget: Text on Base for line edits, ButtonText
// on Button for push buttons. Other widgets, such as check boxes, fall through to WindowText on
// Window, since their caption stands on the window.
Colours coloursOf(const QWidget& widget, QPalette::ColorGroup group) {
    const QPalette& palette = widget.palette();
    if (qobject_cast<const QLineEdit*>(&widget))
        return {palette.color(group, QPalette::Text), palette.color(group, QPalette::Base)};
    if (qobject_cast<const QPushButton*>(&widget))
        return {palette.color(group, QPalette::ButtonText), palette.color(group, QPalette::Button)};
    return {palette.color(group, QPalette::WindowText), palette.color(group, QPalette::Window)};
}

TEST_F(LookTest, DisabledTextsReadAtLeastAtFourAndAHalfToOneAndStillLookDisabled) {
    int disabled = 0;
    for (QWidget* widget : shownWidgets()) {
        if (widget->isEnabled() ||
            !(qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)))
            continue;
        ++disabled;
        const Colours off = coloursOf(*widget, QPalette::Disabled);
        const Colours on = coloursOf(*widget, QPalette::Active);
        EXPECT_GE(contrastRatio(off.text, off.background), kReadableContrast)
            << nameOf(widget).toStdString() << " " << off.text.name().toStdString() << " on "
            << off.background.name().toStdString();
        // Copying the active colour would satisfy the contrast check, so the disabled text must
        // also differ from it.
        EXPECT_NE(off.text, on.text) << nameOf(widget).toStdString();
    }
    // Guards against a loop that finds nothing disabled and so checks nothing.
    EXPECT_GT(disabled, 10) << "the locked profile, edtStepRate, btnNextChallenge";
}

TEST_F(LookTest, LockedProfileLooksTheSameAtStartUpAndAfterARegistration) {
    InputPage& in = input();
    QList<QLineEdit*> entries = {in.dbeName,  in.edtYear,   in.edtMonth, in.edtDay,
                                 in.dbeHeigh, in.dbeWeight, in.dbePace,  in.dbeTargetFootstep};
    // Filled in the order of entries, so that the same index finds a box's earlier colour after
    // the clicks.
    QList<QColor> atStartUp;
    for (QLineEdit* entry : entries) {
        EXPECT_EQ(entry->palette().color(QPalette::Disabled, QPalette::Base), windowColour())
            << entry->objectName().toStdString();
        atStartUp << entry->palette().color(QPalette::Disabled, QPalette::Text);
    }
    QTest::mouseClick(in.btnPinfoUpdate, Qt::LeftButton);
    QTest::mouseClick(in.btnPinfoRegi, Qt::LeftButton);
    // Stops here if an error was reported, because the colours below are meant to be those after a
    // registration that went through.
    ASSERT_TRUE(dialogs_.errors.isEmpty());
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->palette().color(QPalette::Disabled, QPalette::Base), windowColour());
        EXPECT_EQ(entries[i]->palette().color(QPalette::Disabled, QPalette::Text), atStartUp[i]);
    }
}

TEST(LightYellowFields, KeepDarkTextUnderADarkPalette) {
    // The palette belongs to the whole application, so it is kept here and put back at the end.
    // The checks between are EXPECTs, which do not leave the function, so a failed one still
    // reaches the restoring line.
    const QPalette system = QApplication::palette();
    QPalette dark = system;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    QLineEdit field;
    setFieldColour(field, kLightYellow);
    // Active text is held to a stricter 7:1, the disabled text to the ordinary limit.
    EXPECT_GE(contrastRatio(field.palette().color(QPalette::Active, QPalette::Text), kLightYellow), 7.0);
    EXPECT_GE(contrastRatio(field.palette().color(QPalette::Disabled, QPalette::Text), kLightYellow),
              kReadableContrast);
    // Going back to the window's colour must also bring back the palette's light text; the dark
    // text chosen for yellow would be hard to read on the dark window.
    setFieldColour(field, windowColour());
    EXPECT_EQ(field.palette().color(QPalette::Active, QPalette::Text), QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(system);
}

// ---------------------------------------------------------------- accessible names

TEST_F(LookTest, EveryNamedKindOfControlAndEveryFocusableOneHasAnAccessibleName) {
    int named = 0;
    for (QWidget* widget : shownWidgets()) {
        const bool kind = qobject_cast<QLineEdit*>(widget) || qobject_cast<DbGrid*>(widget) ||
                          qobject_cast<DbChart*>(widget) || qobject_cast<UpDown*>(widget) ||
                          qobject_cast<QCalendarWidget*>(widget) || qobject_cast<QAbstractButton*>(widget);
        auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        if ((area && area->viewport() == widget) || qobject_cast<QAbstractItemView*>(widget->parentWidget()))
            continue; // part of its list or chart, which carries the name
        // Kinds not listed above count only if the Tab key can reach them. StrongFocus contains
        // the TabFocus bit and is included; ClickFocus does not and is left out.
        if (!kind && !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // An ASSERT, because the next line uses the pointer.
        ASSERT_NE(accessible, nullptr) << nameOf(widget).toStdString();
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << nameOf(widget).toStdString();
        ++named;
    }
    EXPECT_GT(named, 60);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(input().edtRFootstep)->text(QAccessible::Name),
              "歩数（歩）");
}

TEST_F(LookTest, ArrowButtonsAreNamedByTheirRoleAndTheirControl) {
    auto nameOfButton = [](QWidget* button) {
        return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    };
    QCalendarWidget& calendar = *input().MonthCalendar1;
    // The month arrows are found by the object names Qt gives them inside QCalendarWidget.
    EXPECT_EQ(nameOfButton(calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))),
              "登録日の選択 前の月");
    EXPECT_EQ(nameOfButton(calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))),
              "登録日の選択 次の月");
    const QList<QToolButton*> arrows = input().udnMonth->findChildren<QToolButton*>();
    // Both indexes below rely on this count; the button that increases comes first among the
    // children.
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_EQ(nameOfButton(arrows[0]), "誕生日の月 増やす");
    EXPECT_EQ(nameOfButton(arrows[1]), "誕生日の月 減らす");
}

// ---------------------------------------------------------------- glyphs

TEST_F(LookTest, EmojiInAMemoShowAsColourGlyphsInTheList) {
    // The page must be in front and its events processed before the cell has a place and can be
    // grabbed.
    form().PageControl1().setCurrentWidget(&form().tabWalkRecord());
    DbGrid& history = *form().tabWalkRecord().dbgWalkRecord;
    QApplication::processEvents();
    const int memo = history.model()->columnCount() - 1;
    // If no row is current, row() is -1 and row 0 is used. A highlighted cell would count as
    // coloured throughout and hide missing emoji.
    const int unselected = history.currentIndex().row() == 0 ? 1 : 0; // the highlight is blue
    const QRect cell = history.visualRect(history.model()->index(unselected, memo));
    const QImage shot = history.viewport()->grab(cell).toImage();
    // Black, white and grey have no saturation, so ordinary text on a plain cell adds nothing. The
    // second limit drops nearly black pixels, whose saturation means little: (10, 0, 0) has full
    // saturation but a value of only 10.
    int coloured = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)).hsvSaturation() > 120 && QColor(shot.pixel(x, y)).value() > 80)
                ++coloured;
    EXPECT_GT(coloured, 20) << "no colour emoji drawn in the memo cell";
}

} // namespace
} // namespace hk::test
