// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/walk_registration.h"

#include "controls/dialogs.h"
#include "controls/navigator.h"
#include "core/day_selection.h"
#include "core/derived_values.h"
#include "store/query.h"
#include "store/table.h"
#include "values/clock.h"
#include "values/conversions.h"
#include "values/flag_rules.h"

#include <QLineEdit>

namespace hk {

// Runs in three stages: checks that store nothing, the insert or update, then a re-read of the
// day. The selection check comes first, since the later checks and the store rely on texts that
// belong to one day.
bool WalkRegistration::registerWalk(bool selectionComplete) {
    if (!selectionComplete) {
        dialogs_.showMessage(QString::fromUtf8(kSelectionIncompleteMessage));
        return false;
    }
    if (c_.entry.edtRFootstep.text().isEmpty()) {
        dialogs_.showMessage(QString::fromUtf8(kNoStepsMessage));
        return false;
    }
    // A weight is demanded only while the profile records weights; with the flag off an empty
    // entry is accepted and not stored. Body fat below follows the same rule.
    if (flagConvertsToOne(c_.flags.dbeUseWeight.text()) && c_.entry.edtRWeight.text().isEmpty()) {
        dialogs_.showMessage(QString::fromUtf8(kNoWeightMessage));
        return false;
    }
    if (flagConvertsToOne(c_.flags.dbeUseBFP.text()) && c_.entry.edtRBFP.text().isEmpty()) {
        dialogs_.showMessage(QString::fromUtf8(kNoBodyFatMessage));
        return false;
    }

    // The key of the loaded record is compared with the key of the chosen day. If they match, the
    // day already has a record and it is updated; otherwise a new one is appended, so a second
    // registration of a day does not add a second record.
    if (c_.dbeInputDateInt.text() == c_.day.edtInputDateInt.text()) {
        updateRecord();
        c_.dbnWalkRecord.last();
    } else {
        try {
            // Only fills the pending record, so the move that posts it belongs in the same try
            // block: a failed conversion and a failed post both end in the cancel.
            insertRecord();
            c_.dbnWalkRecord.last(); // posts the new record
        } catch (...) {
            // A half-filled record must never reach the store, now or at a later post.
            c_.tblWalkRecord.cancel();
            // Passed on so that the caller learns of the failure and the re-read below is skipped.
            throw;
        }
    }

    // The stored-day edits still hold the values from before the registration. Re-opening brings
    // in the new record, and only then can the step rate be copied from it.
    reopenSelectedDay(c_.qryInputDate, c_.day.edtInputDateInt);
    c_.edtStepRate.setText(c_.dbeStepRate.text());
    return true;
}

// Every text is converted again at each use, in the order the fields are set.
std::int32_t WalkRegistration::typedSteps() const {
    return toInteger(c_.entry.edtRFootstep.text());
}

std::int32_t WalkRegistration::profileTarget() const {
    return toInteger(c_.measures.dbeTargetFootstep.text());
}

std::int32_t WalkRegistration::profileStride() const {
    return toInteger(c_.measures.dbePace.text());
}

Decimal WalkRegistration::profileHeight() const {
    return toDecimal(c_.measures.dbeHeigh.text());
}

// The updates address the record that is loaded. registerWalk has just found this key equal to the
// selected day's, so both name the same day.
FieldValue WalkRegistration::loadedDayKey() const {
    return FieldValue::integer(toInteger(c_.dbeInputDateInt.text()));
}

// Converts texts while the appended record is pending, so a bad text throws with the record half
// filled. The caller must then cancel it, and on success must post it.
void WalkRegistration::insertRecord() {
    Table& record = c_.tblWalkRecord;

    record.append();
    // Ties the day to the current challenge. UpdateEntryLock later compares this number to decide
    // whether the day may still be changed.
    record.setField("cha_count", FieldValue::integer(toInteger(c_.dbeChacount.text())));
    record.setField("rcd_date", FieldValue::date(toDate(c_.day.edtInputdate.text())));
    record.setField("rcd_dateInt", FieldValue::integer(toInteger(c_.day.edtInputDateInt.text())));
    record.setField("rcd_youbi", FieldValue::text(c_.day.edtInputYoubi.text()));
    record.setField("rcd_ym", FieldValue::text(c_.day.edtInputYM.text()));
    record.setField("rcd_footstep", FieldValue::integer(typedSteps()));
    // Target, stride, height and age are copied into the record, so it keeps the values it was
    // computed with when the profile changes later.
    record.setField("tgt_footstep", FieldValue::integer(profileTarget()));
    record.setField("footstep_rate", FieldValue::decimal(achievementRate(typedSteps(), profileTarget())));
    record.setField("rcd_pace", FieldValue::integer(profileStride()));
    // Uses the same stride as rcd_pace above, so the stored distance can be recomputed from the
    // record's own steps and stride.
    record.setField("rcd_km", FieldValue::decimal(walkedKilometres(typedSteps(), profileStride())));
    record.setField("rcd_heigh", FieldValue::decimal(profileHeight()));
    record.setField("rcd_age", FieldValue::integer(toInteger(c_.day.edtAge.text())));
    record.setField("diary", FieldValue::text(c_.entry.edtRDiary.text()));
    record.setField("rcd_date_time", FieldValue::dateTime(clock_.now()));
    // With the flag off, neither the weight nor the index is set in the new record.
    if (flagConvertsToOne(c_.flags.dbeUseWeight.text())) {
        record.setField("rcd_weight", FieldValue::decimal(toStoredDecimal(c_.entry.edtRWeight.text())));
        // The index is derived from the same typed text as the stored weight, but through
        // toDecimal and not toStoredDecimal, and with the height stored above.
        record.setField("bmi", FieldValue::decimal(
                                   bodyMassIndex(toDecimal(c_.entry.edtRWeight.text()), profileHeight())));
    }
    if (flagConvertsToOne(c_.flags.dbeUseBFP.text()))
        record.setField("bfp", FieldValue::decimal(toStoredDecimal(c_.entry.edtRBFP.text())));
}

// Spreads the record over up to three statements, so that weight and body fat are written only
// when their flags are on. Each query gets its own parameters and day key and is executed before
// the next one is prepared.
void WalkRegistration::updateRecord() {

    Query& walk = c_.qryWalkRecordUpdate;
    // The derived values use the same functions as insertRecord, with the profile as it is now. A
    // change to how a value is computed or converted must be made in both methods. The challenge
    // number, the date and the weekday are not passed.
    walk.setParam("step", FieldValue::integer(typedSteps()));
    walk.setParam("tstep", FieldValue::integer(profileTarget()));
    walk.setParam("stepr", FieldValue::decimal(achievementRate(typedSteps(), profileTarget())));
    walk.setParam("diary", FieldValue::text(c_.entry.edtRDiary.text()));
    walk.setParam("km", FieldValue::decimal(walkedKilometres(typedSteps(), profileStride())));
    // The time of this registration, not of the first one.
    walk.setParam("datetime", FieldValue::dateTime(clock_.now()));
    walk.setParam("pace", FieldValue::integer(profileStride()));
    walk.setParam("heigh", FieldValue::decimal(profileHeight()));
    walk.setParam("age", FieldValue::integer(toInteger(c_.day.edtAge.text())));
    walk.setParam("dateint", loadedDayKey());
    walk.execute();

    // With the flag off this query is not run, so a leftover text in a disabled weight entry is
    // not stored.
    if (flagConvertsToOne(c_.flags.dbeUseWeight.text())) {
        Query& weight = c_.qryWeightUpdate;
        weight.setParam("weight", FieldValue::decimal(toStoredDecimal(c_.entry.edtRWeight.text())));
        weight.setParam("bmi", FieldValue::decimal(
                                   bodyMassIndex(toDecimal(c_.entry.edtRWeight.text()), profileHeight())));
        // Each query holds its own parameters, so the day key set on the walk query does not carry
        // over and is given again here and for the body fat.
        weight.setParam("dateint", loadedDayKey());
        weight.execute();
    }
    if (flagConvertsToOne(c_.flags.dbeUseBFP.text())) {
        Query& fat = c_.qryBFPUpdate;
        fat.setParam("bfp", FieldValue::decimal(toStoredDecimal(c_.entry.edtRBFP.text())));
        fat.setParam("dateint", loadedDayKey());
        fat.execute();
    }
}

} // namespace hk
