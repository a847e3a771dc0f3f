// SPDX-License-Identifier: GPL-3.0-or-later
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

// Moves the user's profile between one table record and the entry controls. At start-up the stored
// birthday goes to the up-downs and the entries are locked. The update button opens them;
// registering writes the typed texts to the record, refreshes the bound edits, works out the age
// again and locks the entries. After start-up, opening and locking go through one helper, so
// entries, buttons and check boxes change together.
void BasicData::showBirthday() {
    const DayPieces birthday = dayPiecesOf(c_.dbeBirthday.text());
    c_.form.udnYear.setPosition(birthday.year);
    c_.form.udnMonth.setPosition(birthday.month);
    c_.form.udnDay.setPosition(birthday.day);
}

void BasicData::lockAtStartUp() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             &c_.form.dbeName, &c_.form.edtYear, &c_.form.edtMonth, &c_.form.edtDay, &c_.measures.dbeHeigh,
             &c_.form.dbeWeight, &c_.measures.dbePace, &c_.measures.dbeTargetFootstep, &c_.form.btnPinfoRegi,
             &c_.form.ckbUseWeight, &c_.form.ckbUseBFP})
        control->setEnabled(false);
    // This only ticks: a stored flag other than one leaves the box as it was, so the boxes have to
    // start out unticked.
    if (flagTextIsOne(c_.flags.dbeUseWeight.text()))
        c_.form.ckbUseWeight.setChecked(true);
    if (flagTextIsOne(c_.flags.dbeUseBFP.text()))
        c_.form.ckbUseBFP.setChecked(true);
}

// The two buttons are kept opposite: with the entries open only registering is possible, with them
// locked only updating. The background colour follows the same switch, so it shows which state the
// form is in.
void BasicData::setEntriesOpen(bool open) {
    for (QWidget* entry : std::initializer_list<QWidget*>{
             &c_.form.dbeName, &c_.form.edtYear, &c_.form.edtMonth, &c_.form.edtDay, &c_.measures.dbeHeigh,
             &c_.form.dbeWeight, &c_.measures.dbePace, &c_.measures.dbeTargetFootstep}) {
        entry->setEnabled(open);
        setFieldColour(*entry, open ? kLightYellow : windowColour());
    }
    c_.form.btnPinfoUpdate.setEnabled(!open);
    c_.form.btnPinfoRegi.setEnabled(open);
    c_.form.ckbUseWeight.setEnabled(open);
    c_.form.ckbUseBFP.setEnabled(open);
}

void BasicData::btnPinfoUpdateClick() {
    setEntriesOpen(true);
}

void BasicData::registerProfile() {
    const bool recordWeight = c_.form.ckbUseWeight.isChecked();
    const bool recordBodyFat = c_.form.ckbUseBFP.isChecked();
    Table& profile = c_.tblBasic;
    // The typed texts are read before the record is touched: setting a field
    // refreshes the bound edits.
    const QString name = c_.form.dbeName.text();
    const QString height = c_.measures.dbeHeigh.text();
    const QString weight = c_.form.dbeWeight.text();
    const QString stride = c_.measures.dbePace.text();
    const QString target = c_.measures.dbeTargetFootstep.text();

    profile.edit();
    profile.setField("bsc_name", FieldValue::text(name));
    // The three entries are joined as year/month/day, so 1970, 5 and 3 become "1970/5/3". toDate
    // throws on text it does not accept, and then neither post() nor the locking at the end is
    // reached.
    profile.setField("bsc_birthday",
                     FieldValue::date(toDate(c_.form.edtYear.text() + '/' + c_.form.edtMonth.text() + '/' +
                                             c_.form.edtDay.text())));
    profile.setField("bsc_heigh", FieldValue::decimal(toStoredDecimal(height)));
    profile.setField("bsc_weight", FieldValue::decimal(toStoredDecimal(weight)));
    profile.setField("bsc_pace", FieldValue::integer(toInteger(stride)));
    profile.setField("tgt_footstep", FieldValue::integer(toInteger(target)));
    profile.setField("bsc_date_time", FieldValue::dateTime(clock_.now()));
    // Derived from the stride and target just typed, so it is stored in the same post as they are;
    // cha_footstep below depends on the stride alone.
    profile.setField("tgt_km",
                     FieldValue::decimal(dailyTargetKilometres(toInteger(stride), toInteger(target))));
    profile.setField("cha_footstep", FieldValue::decimal(roundToDecimal(routeSteps(toInteger(stride)))));
    profile.setField("use_weight", FieldValue::integer(recordWeight ? 1 : 0));
    profile.setField("use_bfp", FieldValue::integer(recordBodyFat ? 1 : 0));
    profile.post();
    // The stored values show as their display texts: a typed "1.7e2" or "170.00005"
    // becomes the "170" that was stored, even where the stored value did not change.
    for (QLineEdit* shown :
         {&c_.form.dbeName, &c_.measures.dbeHeigh, &c_.form.dbeWeight, &c_.measures.dbePace,
          &c_.measures.dbeTargetFootstep, &c_.dbeBirthday, &c_.flags.dbeUseWeight, &c_.flags.dbeUseBFP})
        if (auto* bound = qobject_cast<DbEdit*>(shown))
            bound->showField();

    // The birthday is read back from its bound edit, so this has to follow post() and the refresh
    // above; earlier, the edit could still show the previous date.
    c_.edtAge.setText(integerText(AgeAtDate(c_.dbeBirthday.text(), c_.edtInputdate.text())));
    setEntriesOpen(false);
}

} // namespace hk
