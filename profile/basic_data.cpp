#include "profile/basic_data.h"

#include "controls/db_edit.h"
#include "controls/field_colour.h"
#include "controls/up_down.h"
#include "core/derived_values.h"
#include "store/table.h"
#include "values/clock.h"
#include "values/conversions.h"
#include "values/day_keys.h"
#include "values/flag_rules.h"
#include "values/text_forms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

void BasicData::showBirthday() {
    const DayPieces birthday = dayPiecesOf(c_.profile.dbeBirthday.text());
    c_.udnYear.setPosition(birthday.year);
    c_.udnMonth.setPosition(birthday.month);
    c_.udnDay.setPosition(birthday.day);
}

void BasicData::lockAtStartUp() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             &c_.dbeName, &c_.edtYear, &c_.edtMonth, &c_.edtDay, &c_.profile.dbeHeigh, &c_.dbeWeight,
             &c_.profile.dbePace, &c_.profile.dbeTargetFootstep, &c_.btnPinfoRegi, &c_.ckbUseWeight,
             &c_.ckbUseBFP})
        control->setEnabled(false);
    if (flagTextIsOne(c_.profile.dbeUseWeight.text()))
        c_.ckbUseWeight.setChecked(true);
    if (flagTextIsOne(c_.profile.dbeUseBFP.text()))
        c_.ckbUseBFP.setChecked(true);
}

void BasicData::setEntriesOpen(bool open) {
    for (QWidget* entry : std::initializer_list<QWidget*>{
             &c_.dbeName, &c_.edtYear, &c_.edtMonth, &c_.edtDay, &c_.profile.dbeHeigh, &c_.dbeWeight,
             &c_.profile.dbePace, &c_.profile.dbeTargetFootstep}) {
        entry->setEnabled(open);
        setFieldColour(*entry, open ? kLightYellow : windowColour());
    }
    c_.btnPinfoUpdate.setEnabled(!open);
    c_.btnPinfoRegi.setEnabled(open);
    c_.ckbUseWeight.setEnabled(open);
    c_.ckbUseBFP.setEnabled(open);
}

void BasicData::btnPinfoUpdateClick() {
    setEntriesOpen(true);
}

void BasicData::registerProfile() {
    const bool recordWeight = c_.ckbUseWeight.isChecked();
    const bool recordBodyFat = c_.ckbUseBFP.isChecked();
    Table& profile = c_.tblBasic;
    // The typed texts are read before the record is touched: setting a field
    // refreshes the bound edits.
    const QString name = c_.dbeName.text();
    const QString height = c_.profile.dbeHeigh.text();
    const QString weight = c_.dbeWeight.text();
    const QString stride = c_.profile.dbePace.text();
    const QString target = c_.profile.dbeTargetFootstep.text();

    profile.edit();
    profile.setField("bsc_name", FieldValue::text(name));
    profile.setField("bsc_birthday", FieldValue::date(toDate(c_.edtYear.text() + '/' + c_.edtMonth.text() +
                                                             '/' + c_.edtDay.text())));
    profile.setField("bsc_heigh", FieldValue::decimal(toDecimal(height)));
    profile.setField("bsc_weight", FieldValue::decimal(toDecimal(weight)));
    profile.setField("bsc_pace", FieldValue::integer(toInteger(stride)));
    profile.setField("tgt_footstep", FieldValue::integer(toInteger(target)));
    profile.setField("bsc_date_time", FieldValue::dateTime(clock_.now()));
    profile.setField("tgt_km",
                     FieldValue::decimal(dailyTargetKilometres(toInteger(stride), toInteger(target))));
    profile.setField("cha_footstep", FieldValue::decimal(roundToDecimal(routeSteps(toInteger(stride)))));
    profile.setField("use_weight", FieldValue::integer(recordWeight ? 1 : 0));
    profile.setField("use_bfp", FieldValue::integer(recordBodyFat ? 1 : 0));
    profile.post();
    // The stored values show as their display texts: a typed "1.7e2" or "170.00005"
    // becomes the "170" that was stored, even where the stored value did not change.
    for (QLineEdit* shown : {&c_.dbeName, &c_.profile.dbeHeigh, &c_.dbeWeight, &c_.profile.dbePace,
                             &c_.profile.dbeTargetFootstep, &c_.profile.dbeBirthday, &c_.profile.dbeUseWeight,
                             &c_.profile.dbeUseBFP})
        if (auto* bound = qobject_cast<DbEdit*>(shown))
            bound->showField();

    c_.day.edtAge.setText(integerText(AgeAtDate(c_.profile.dbeBirthday.text(), c_.day.edtInputdate.text())));
    setEntriesOpen(false);
}

} // namespace hk
