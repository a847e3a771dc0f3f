// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/shared_controls.h"
#include "store/field_value.h"
#include "values/decimal.h"

#include <cstdint>

namespace hk {

class Clock;
class Dialogs;
class Navigator;
class Query;
class Table;

struct WalkRegistrationControls {
    WalkEntry entry;
    QLineEdit& edtStepRate;
    SelectedDay day;
    Query& qryInputDate;
    QLineEdit& dbeInputDateInt;
    QLineEdit& dbeStepRate;
    QLineEdit& dbeChacount;
    ProfileMeasures measures;
    RecordingFlags flags;
    Table& tblWalkRecord;
    Navigator& dbnWalkRecord;
    Query& qryWalkRecordUpdate;
    Query& qryWeightUpdate;
    Query& qryBFPUpdate;
};

inline constexpr const char* kNoStepsMessage = "歩数が入力されていません。";
inline constexpr const char* kNoWeightMessage = "体重が入力されていません。";
inline constexpr const char* kNoBodyFatMessage = "体脂肪率が入力されていません。";
inline constexpr const char* kSelectionIncompleteMessage =
    "登録日の読み込みが完了していません。カレンダーで日付を選び直してください。";

// "登録": stores the selected day's walk as a new record or as an update of its record.
class WalkRegistration {
public:
    WalkRegistration(WalkRegistrationControls controls, const Clock& clock, Dialogs& dialogs)
        : c_(controls), clock_(clock), dialogs_(dialogs) {}

    // Stores the walk and shows the stored day; false when a check showed its
    // message and nothing was stored. The views and the journey are the caller's.
    bool registerWalk(bool selectionComplete);

private:
    void insertRecord();
    void updateRecord();
    std::int32_t typedSteps() const;
    std::int32_t profileTarget() const;
    std::int32_t profileStride() const;
    Decimal profileHeight() const;
    FieldValue loadedDayKey() const;

    WalkRegistrationControls c_;
    const Clock& clock_;
    Dialogs& dialogs_;
};

} // namespace hk
