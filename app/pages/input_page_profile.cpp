// SPDX-License-Identifier: GPL-3.0-or-later
// The profile and targets panels of the data entry page.

#include "app/pages/data_sources.h"
#include "app/pages/input_page.h"
#include "app/pages/page_widgets.h"
#include "controls/db_edit.h"
#include "controls/field_colour.h"
#include "controls/input_method_off.h"
#include "controls/locked_panel.h"
#include "controls/up_down.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

namespace {

// At the right of its edit, as tall as it.
UpDown* newUpDownBeside(const QString& name, QLineEdit& buddy, int minimum, int maximum, int position) {
    // Sharing the edit's parent puts both in one coordinate system, so the edit's geometry can be
    // used below without mapping.
    auto* upDown = new UpDown(name, buddy, minimum, maximum, position, buddy.parentWidget());
    // Read once: the edit must already have its final place, and a later move of it won't take the
    // up-down along.
    const QRect edit = buddy.geometry();
    // QRect::right() is left + width - 1, so the added 1 makes the two touch without overlap. For
    // edtYear, at 96 and 48 wide, right() is 143 and the up-down covers 144 to 160.
    upDown->setGeometry(edit.right() + 1, edit.top(), 17, edit.height());
    return upDown;
}

} // namespace

void InputPage::buildProfile(DataSources& sources) {
    // Coordinates below are relative to this panel, not to the page. The panel itself ends at 581
    // + 415 = 996, the laid-out page width.
    Panel3 = newPanel(QStringLiteral("Panel3"), body(), {581, 57, 415, 382});
    QWidget* panel = Panel3;
    // Every DbEdit of this panel binds to this one source and differs only in its column name.
    DataSource& basic = sources.dsoBasic;
    const int valueLeft = 96;
    // Top of an edit in a given row: row(0) is 44 and row(5) is 234, so the last edit ends at 259,
    // above the buttons at 282. Captions add 4 to sit level with the text in the 25 high edits. A
    // seventh row would start at 272 and run into the buttons and check boxes.
    auto row = [](int index) { return 44 + 38 * index; };

    newLabel(panel, QStringLiteral("基礎データの登録"), {10, 8}, windowFont(19, true));

    newLabel(panel, QStringLiteral("名前"), {10, row(0) + 4});
    // Free text: the input method stays on (Japanese input) for the name.
    dbeName = newValueDbEdit(QStringLiteral("dbeName"), basic, QStringLiteral("bsc_name"), panel,
                             {valueLeft, row(0), 305, 25}, Access::Writable);

    newLabel(panel, QStringLiteral("誕生日"), {10, row(1) + 4});
    // Read-only parts, changed only through the up-downs beside them: neither typing,
    // pastes nor an input method reach them.
    edtYear = newValueEdit(QStringLiteral("edtYear"), panel, {valueLeft, row(1), 48, 25}, Access::ReadOnly,
                           QStringLiteral("1970"));
    // The range and starting position are given apart from the edit's starting text, so a new
    // default year has to be changed in both calls.
    udnYear = newUpDownBeside(QStringLiteral("udnYear"), *edtYear, 1900, 2050, 1970);
    // Offsets in this row leave room for the 17 wide up-downs: the year's ends at 161 and this
    // label starts at 164. Widening an edit means shifting everything to its right.
    newLabel(panel, QStringLiteral("年"), {valueLeft + 68, row(1) + 4});
    edtMonth = newValueEdit(QStringLiteral("edtMonth"), panel, {valueLeft + 88, row(1), 32, 25},
                            Access::ReadOnly, QStringLiteral("5"));
    udnMonth = newUpDownBeside(QStringLiteral("udnMonth"), *edtMonth, 1, 12, 5);
    newLabel(panel, QStringLiteral("月"), {valueLeft + 140, row(1) + 4});
    edtDay = newValueEdit(QStringLiteral("edtDay"), panel, {valueLeft + 160, row(1), 32, 25},
                          Access::ReadOnly, QStringLiteral("5"));
    // The day range is set once and does not depend on the month or year chosen beside it.
    udnDay = newUpDownBeside(QStringLiteral("udnDay"), *edtDay, 1, 31, 5);
    newLabel(panel, QStringLiteral("日"), {valueLeft + 212, row(1) + 4});

    newLabel(panel, QStringLiteral("身長"), {10, row(2) + 4});
    // This and the number fields below are writable and bound straight to their columns. The
    // captions state the expected format in words; no validator is set here.
    dbeHeigh = newValueDbEdit(QStringLiteral("dbeHeigh"), basic, QStringLiteral("bsc_heigh"), panel,
                              {valueLeft, row(2), 64, 25}, Access::Writable);
    newLabel(panel, QStringLiteral("cm（半角数字、小数点１位まで）"), {valueLeft + 66, row(2) + 4});

    newLabel(panel, QStringLiteral("体重"), {10, row(3) + 4});
    dbeWeight = newValueDbEdit(QStringLiteral("dbeWeight"), basic, QStringLiteral("bsc_weight"), panel,
                               {valueLeft, row(3), 64, 25}, Access::Writable);
    newLabel(panel, QStringLiteral("kg（半角数字、小数点２位まで）"), {valueLeft + 66, row(3) + 4});

    newLabel(panel, QStringLiteral("歩幅"), {10, row(4) + 4});
    dbePace = newValueDbEdit(QStringLiteral("dbePace"), basic, QStringLiteral("bsc_pace"), panel,
                             {valueLeft, row(4), 64, 25}, Access::Writable);
    newLabel(panel, QStringLiteral("cm（半角数字、小数点なし）"), {valueLeft + 66, row(4) + 4});

    // The longest caption: its value stands further right than the others.
    newLabel(panel, QStringLiteral("１日の目標歩数"), {10, row(5) + 4});
    // Placed at 122 rather than valueLeft, so its unit label is fixed at 188 too, 2 past the
    // edit's end at 186. Move the two together.
    dbeTargetFootstep =
        newValueDbEdit(QStringLiteral("dbeTargetFootstep"), basic, QStringLiteral("tgt_footstep"), panel,
                       {122, row(5), 64, 25}, Access::Writable);
    newLabel(panel, QStringLiteral("歩（半角数字、小数点なし）"), {188, row(5) + 4});

    btnPinfoUpdate =
        newButton(QStringLiteral("btnPinfoUpdate"), QStringLiteral("修正"), panel, {20, 282, 105, 40});
    btnPinfoRegi =
        newButton(QStringLiteral("btnPinfoRegi"), QStringLiteral("登録"), panel, {135, 282, 105, 40});
    // The check boxes have no link to the data source: the stored flags travel in the hidden
    // dbeUseWeight and dbeUseBFP below. They are made without a page helper, so name and geometry
    // are set by hand.
    ckbUseWeight = new QCheckBox(QStringLiteral("体重を記録"), panel);
    ckbUseWeight->setObjectName(QStringLiteral("ckbUseWeight"));
    ckbUseWeight->setGeometry(262, 276, 140, 24);
    ckbUseBFP = new QCheckBox(QStringLiteral("体脂肪率を記録"), panel);
    ckbUseBFP->setObjectName(QStringLiteral("ckbUseBFP"));
    ckbUseBFP->setGeometry(262, 302, 140, 24);

    // Hidden: they carry the stored birthday and flags to the handlers.
    dbeBirthday = newValueDbEdit(QStringLiteral("dbeBirthday"), basic, QStringLiteral("bsc_birthday"), panel,
                                 {20, 340, 100, 25}, Access::Writable);
    dbeUseWeight = newValueDbEdit(QStringLiteral("dbeUseWeight"), basic, QStringLiteral("use_weight"), panel,
                                  {130, 340, 40, 25}, Access::Writable);
    dbeUseBFP = newValueDbEdit(QStringLiteral("dbeUseBFP"), basic, QStringLiteral("use_bfp"), panel,
                               {180, 340, 40, 25}, Access::ReadOnly);
    // Hidden after creation, which leaves the objects and their bindings in place. They are also
    // left out of the colouring and the Tab order below.
    hideAll({dbeBirthday, dbeUseWeight, dbeUseBFP});

    // The window colour, defined: the locked profile looks the same at start-up and
    // after a registration (a disabled edit would otherwise draw grey).
    for (QLineEdit* entry : {static_cast<QLineEdit*>(dbeName), edtYear, edtMonth, edtDay,
                             static_cast<QLineEdit*>(dbeHeigh), static_cast<QLineEdit*>(dbeWeight),
                             static_cast<QLineEdit*>(dbePace), static_cast<QLineEdit*>(dbeTargetFootstep)})
        setFieldColour(*entry, windowColour());

    // The number fields take keys directly; the name keeps the input method (Japanese input).
    for (QWidget* number : {static_cast<QWidget*>(dbeHeigh), static_cast<QWidget*>(dbeWeight),
                            static_cast<QWidget*>(dbePace), static_cast<QWidget*>(dbeTargetFootstep)})
        switchInputMethodOff(*number);

    // Tab order follows this array, not the layout: btnPinfoRegi comes before btnPinfoUpdate
    // although it stands to its right, and ckbUseBFP before ckbUseWeight although it stands below
    // it. A new control for keyboard use must be added at its place here.
    QWidget* keyboardOrder[] = {dbeName,      edtYear,        edtMonth,  edtDay,
                                dbeHeigh,     dbeWeight,      dbePace,   dbeTargetFootstep,
                                btnPinfoRegi, btnPinfoUpdate, ckbUseBFP, ckbUseWeight};
    // Starts at 1 because each call links a control to the one before it: 12 entries give 11
    // links. The calls must run front to back, since each sets what follows a control already
    // placed. All the controls must exist by now.
    for (std::size_t i = 1; i < std::size(keyboardOrder); ++i)
        setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
}

void InputPage::buildTargets(DataSources& sources) {
    // Same left edge and width as Panel3, and 6 below it: that panel ends at 57 + 382 = 439.
    Panel6 = newPanel(QStringLiteral("Panel6"), body(), {581, 445, 415, 228});
    QWidget* panel = Panel6;
    DataSource& basic = sources.dsoBasic;
    const int valueLeft = 130;
    // Units start 4 past the 120 wide values, which end at 250.
    const int unitLeft = valueLeft + 124;
    // Five rows 40 apart: row(4) is 174, so the last edit ends at 199 inside the 228 high panel.
    auto row = [](int index) { return 14 + 40 * index; };

    newLabel(panel, QStringLiteral("１日の目標距離"), {10, row(0) + 4});
    dbetargetKM = newValueDbEdit(QStringLiteral("dbetargetKM"), basic, QStringLiteral("tgt_km"), panel,
                                 {valueLeft, row(0), 120, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("km"), {unitLeft, row(0) + 4});

    newLabel(panel, QStringLiteral("全行程の歩数"), {10, row(1) + 4});
    dbeChafootstep = newValueDbEdit(QStringLiteral("dbeChafootstep"), basic, QStringLiteral("cha_footstep"),
                                    panel, {valueLeft, row(1), 120, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("歩"), {unitLeft, row(1) + 4});

    newLabel(panel, QStringLiteral("全行程の距離"), {10, row(2) + 4});
    // A plain edit with no column behind it: unlike its neighbours it does not follow the data
    // source, and other code has to set its text. It is made with newEdit, so its font is set
    // separately on the next line.
    edtChallengeKM = newEdit(QStringLiteral("edtChallengeKM"), panel, {valueLeft, row(2), 120, 25},
                             Access::ReadOnly, QStringLiteral("edtChallengeKM"));
    edtChallengeKM->setFont(windowFont(15, true));
    newLabel(panel, QStringLiteral("km"), {unitLeft, row(2) + 4});

    newLabel(panel, QStringLiteral("挑戦回数"), {10, row(3) + 4});
    dbeChacount = newValueDbEdit(QStringLiteral("dbeChacount"), basic, QStringLiteral("cha_count"), panel,
                                 {valueLeft, row(3), 120, 25}, Access::ReadOnly);
    newLabel(panel, QStringLiteral("回目"), {unitLeft, row(3) + 4});

    newLabel(panel, QStringLiteral("登録・修正日時"), {10, row(4) + 4});
    // Wider than the other values, it runs to 320 across the unit column, which works because this
    // row has no unit label.
    dbeDatetime = newValueDbEdit(QStringLiteral("dbeDatetime"), basic, QStringLiteral("bsc_date_time"), panel,
                                 {valueLeft, row(4), 190, 25}, Access::ReadOnly);
    // Comes last, once the panel has all its controls. The values here are for display, and the
    // DbEdits are already read-only.
    lockPanel(*Panel6);
}

} // namespace hk
