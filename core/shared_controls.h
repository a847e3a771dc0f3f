#pragma once

// The groups of controls that several subsystems work on. The window builds each
// group once (app/tform1_subsystems.cpp) and hands the same group to every
// subsystem that needs it; the members carry the controls' names.

class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

class DbEdit;
class Navigator;
class Query;
class Table;

// What the user types for the selected day, and the button that stores it.
struct WalkEntry {
    QLineEdit& edtRFootstep;
    QLineEdit& edtRWeight;
    QLineEdit& edtRBFP;
    QLineEdit& edtRDiary;
    QLineEdit& edtStepRate;
    QPushButton& btnWalkRecord;
};

// The day chosen in the calendar: its texts, then its stored record over qryInputDate.
struct SelectedDay {
    QLineEdit& edtInputdate;
    QLineEdit& edtInputYoubi;
    QLineEdit& edtAge;
    QLineEdit& edtInputDateInt;
    QLineEdit& edtInputYM;
    Query& qryInputDate;
    QLineEdit& dbeRcha_count;
    QLineEdit& dbeInputDateInt;
    QLineEdit& dbeRFootstep;
    QLineEdit& dbeRWeight;
    QLineEdit& dbeBFP;
    QLineEdit& dbeDiary;
    QLineEdit& dbeStepRate;
};

// The stored profile as its bound edits show it, the two recording flags last.
struct ProfileValues {
    QLineEdit& dbeChacount;
    QLineEdit& dbeChafootstep;
    QLineEdit& dbeBirthday;
    QLineEdit& dbeHeigh;
    QLineEdit& dbePace;
    QLineEdit& dbeTargetFootstep;
    QLineEdit& dbeUseWeight;
    QLineEdit& dbeUseBFP;
};

// The current challenge's journey: the route line, the next station, the goal state.
struct JourneyDisplays {
    QLineEdit& edtChallengeKM;
    QLineEdit& edtGoalStn;
    QLineEdit& edtNowFootstepSum;
    QLineEdit& edtNowKMSum;
    QLineEdit& edtRestFootstep;
    QLineEdit& edtRestKM;
    QLineEdit& edtProgressRate;
    QLineEdit& edtNextStn;
    QLineEdit& edtNextStnKM;
    QPushButton& btnNextChallenge;
    QLabel& lblNextTry;
};

// The station list's cursor and the hidden edits that follow it.
struct StationCursor {
    Table& tblRailroad;
    Navigator& dbnRailroad;
    QLineEdit& dbeStnName;
    DbEdit& dbeDistance;
};

} // namespace hk
