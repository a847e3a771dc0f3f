#pragma once

#include "store/field_value.h"
#include "values/decimal.h"

#include <cstdint>
#include <functional>

class QLineEdit;

namespace hk {

class Clock;
class Dialogs;
class Navigator;
class Query;
class Table;

struct WalkRegistrationControls {
    // typed by the user
    QLineEdit& edtRFootstep;
    QLineEdit& edtRWeight;
    QLineEdit& edtRBFP;
    QLineEdit& edtRDiary;
    // the selected day
    QLineEdit& edtInputdate;
    QLineEdit& edtInputYoubi;
    QLineEdit& edtInputDateInt;
    QLineEdit& edtInputYM;
    QLineEdit& edtAge;
    // the day's stored record
    QLineEdit& dbeInputDateInt;
    QLineEdit& dbeStepRate;
    QLineEdit& edtStepRate;
    // profile
    QLineEdit& dbeChacount;
    QLineEdit& dbeTargetFootstep;
    QLineEdit& dbePace;
    QLineEdit& dbeHeigh;
    QLineEdit& dbeUseWeight;
    QLineEdit& dbeUseBFP;
    // store
    Table& tblWalkRecord;
    Navigator& dbnWalkRecord;
    Query& qryWalkRecordUpdate;
    Query& qryWeightUpdate;
    Query& qryBFPUpdate;
    Query& qryInputDate;
};

struct WalkRegistrationSteps {
    std::function<bool()> selectionComplete;
    std::function<void()> refreshViews;
    std::function<void()> showRouteProgress;
};

inline constexpr const char* kNoStepsMessage = "歩数が入力されていません。";
inline constexpr const char* kNoWeightMessage = "体重が入力されていません。";
inline constexpr const char* kNoBodyFatMessage = "体脂肪率が入力されていません。";
inline constexpr const char* kSelectionIncompleteMessage =
    "登録日の読み込みが完了していません。カレンダーで日付を選び直してください。";

// "登録": stores the selected day's walk as a new record or as an update of its record.
class WalkRegistration {
public:
    WalkRegistration(WalkRegistrationControls controls, WalkRegistrationSteps steps, const Clock& clock,
                     Dialogs& dialogs)
        : c_(controls), steps_(std::move(steps)), clock_(clock), dialogs_(dialogs) {}

    void btnWalkRecordClick();

private:
    void insertRecord();
    void updateRecord();
    std::int32_t typedSteps() const;
    std::int32_t profileTarget() const;
    std::int32_t profileStride() const;
    Decimal profileHeight() const;
    FieldValue loadedDayKey() const;

    WalkRegistrationControls c_;
    WalkRegistrationSteps steps_;
    const Clock& clock_;
    Dialogs& dialogs_;
};

} // namespace hk
