// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/shared_controls.h"

namespace hk {

class Clock;
class Table;

struct BasicDataControls {
    Table& tblBasic;
    ProfileForm form;
    ProfileMeasures measures;
    QLineEdit& dbeBirthday;
    RecordingFlags flags;
    QLineEdit& edtAge;
    QLineEdit& edtInputdate;
};

// The user's basic data: read-only on screen until "修正", stored by "登録".
class BasicData {
public:
    BasicData(BasicDataControls controls, const Clock& clock) : c_(controls), clock_(clock) {}

    // start-up: the stored birthday into the up-downs
    void showBirthday();
    // start-up: the profile read-only, the check boxes from the stored flags
    void lockAtStartUp();

    void btnPinfoUpdateClick();
    // Stores the profile and locks it again; the entry lock, which follows the
    // recording flags, is the caller's to decide anew.
    void registerProfile();

private:
    void setEntriesOpen(bool open);

    BasicDataControls c_;
    const Clock& clock_;
};

} // namespace hk
