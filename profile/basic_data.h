#pragma once

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace hk {

class Clock;
class Table;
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
    QLineEdit& dbeHeigh;
    QLineEdit& dbeWeight;
    QLineEdit& dbePace;
    QLineEdit& dbeTargetFootstep;
    QPushButton& btnPinfoUpdate;
    QPushButton& btnPinfoRegi;
    QCheckBox& ckbUseWeight;
    QCheckBox& ckbUseBFP;
    // hidden, bound to the profile record
    QLineEdit& dbeBirthday;
    QLineEdit& dbeUseWeight;
    QLineEdit& dbeUseBFP;
    // the selected day
    QLineEdit& edtAge;
    QLineEdit& edtInputdate;
};

// The user's basic data: read-only on screen until "修正", stored by "登録".
class BasicData {
public:
    BasicData(BasicDataControls controls, const Clock& clock, std::function<void()> updateEntryLock)
        : c_(controls), clock_(clock), updateEntryLock_(std::move(updateEntryLock)) {}

    // start-up: the stored birthday into the up-downs
    void showBirthday();
    // start-up: the profile read-only, the check boxes from the stored flags
    void lockAtStartUp();

    void btnPinfoUpdateClick();
    void btnPinfoRegiClick();

private:
    void setEntriesOpen(bool open);

    BasicDataControls c_;
    const Clock& clock_;
    std::function<void()> updateEntryLock_;
};

} // namespace hk
