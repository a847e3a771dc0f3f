// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The groups that the pages' controls form. Each page hands out the groups of
// its own controls (app/pages); a subsystem takes a group only when it works on
// every member, and takes the other controls it needs one by one. The members
// carry the controls' names.

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

class DbEdit;
class UpDown;

// What the user types for the selected day.
struct WalkEntry {
    QLineEdit& edtRFootstep;
    QLineEdit& edtRWeight;
    QLineEdit& edtRBFP;
    QLineEdit& edtRDiary;
};

// The texts and keys of the day chosen in the calendar.
struct SelectedDay {
    QLineEdit& edtInputdate;
    QLineEdit& edtInputYoubi;
    QLineEdit& edtAge;
    QLineEdit& edtInputDateInt;
    QLineEdit& edtInputYM;
};

// The selected day's stored record, as the edits over qryInputDate show it: its
// challenge, the values copied into the entry, its achievement rate.
struct StoredDay {
    QLineEdit& dbeRcha_count;
    QLineEdit& dbeRFootstep;
    QLineEdit& dbeRWeight;
    QLineEdit& dbeBFP;
    QLineEdit& dbeDiary;
    QLineEdit& dbeStepRate;
};

// The profile's two recording flags, as its bound edits show them.
struct RecordingFlags {
    QLineEdit& dbeUseWeight;
    QLineEdit& dbeUseBFP;
};

// The profile's height, stride and daily step target: entries while the profile
// is open, the values a walk record is computed with.
struct ProfileMeasures {
    QLineEdit& dbeHeigh;
    QLineEdit& dbePace;
    QLineEdit& dbeTargetFootstep;
};

// The rest of the profile's entries, with its two buttons and its check boxes.
struct ProfileForm {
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
};

// The current challenge's journey along the route line, and the goal state.
struct JourneyDisplays {
    QLineEdit& edtChallengeKM;
    QLineEdit& edtNowFootstepSum;
    QLineEdit& edtNowKMSum;
    QLineEdit& edtRestFootstep;
    QLineEdit& edtRestKM;
    QLineEdit& edtProgressRate;
    QPushButton& btnNextChallenge;
    QLabel& lblNextTry;
};

// The station under the station list's cursor, as its hidden edits show it, and
// the next station's texts taken from it.
struct NextStation {
    QLineEdit& dbeStnName;
    DbEdit& dbeDistance;
    QLineEdit& edtNextStn;
    QLineEdit& edtNextStnKM;
};

} // namespace hk
