#pragma once

#include "core/shared_controls.h"

class QCheckBox;

namespace hk {

class Clock;
class DaySelection;
class UpDown;

struct BasicDataControls {
    Table& tblBasic;
    QLineEdit& dbeName;
    QLineEdit& edtYear;
    UpDown& udnYear;
    QLineEdit& edtMonth;
    UpDown& udnMonth;
    QLineEdit& edtDay;
    UpDown& udnDay;
    QLineEdit& dbeWeight;
    QPushButton& btnPinfoUpdate;
    QPushButton& btnPinfoRegi;
    QCheckBox& ckbUseWeight;
    QCheckBox& ckbUseBFP;
    ProfileValues profile;
    SelectedDay day;
};

// The user's basic data: read-only on screen until "修正", stored by "登録".
class BasicData {
public:
    BasicData(BasicDataControls controls, DaySelection& daySelection, const Clock& clock)
        : c_(controls), daySelection_(daySelection), clock_(clock) {}

    // start-up: the stored birthday into the up-downs
    void showBirthday();
    // start-up: the profile read-only, the check boxes from the stored flags
    void lockAtStartUp();

    void btnPinfoUpdateClick();
    void btnPinfoRegiClick();

private:
    void setEntriesOpen(bool open);

    BasicDataControls c_;
    DaySelection& daySelection_; // the entry lock follows the recording flags
    const Clock& clock_;
};

} // namespace hk
