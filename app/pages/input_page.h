// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/page.h"

// Holds the data entry page as public control pointers grouped by panel, with private build
// methods that fill them. The profile and targets builders make their panel on body() first and
// then put the controls on it, so Qt's parent tree owns the widgets and the pointers here are
// plain handles that must not be deleted. DbEdit members are tied to a column of one of the
// DataSources, while QLineEdit members hold text that code has to set. The const methods at the
// top pass chosen controls on as small groups, so that other code need not know the whole page.
class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

// Declaring these is enough for the return types and references below. Code that calls one of the
// group methods, which return by value, needs the full struct definition.
class DbEdit;
class UpDown;
struct DataSources;
struct JourneyDisplays;
struct ProfileForm;
struct ProfileMeasures;
struct RecordingFlags;
struct SelectedDay;
struct StoredDay;
struct WalkEntry;

class InputPage : public Page {
    Q_OBJECT
public:
    InputPage(DataSources& sources, QWidget* parent);

    // The groups that this page's controls form (core/shared_controls.h).
    JourneyDisplays journeyDisplays() const;
    SelectedDay selectedDay() const;
    StoredDay storedDay() const;
    WalkEntry walkEntry() const;
    ProfileForm profileForm() const;
    ProfileMeasures profileMeasures() const;
    RecordingFlags recordingFlags() const;

    // route progress line
    QFrame* Panel1 = nullptr;
    QLineEdit* edtStartStn = nullptr;
    QLineEdit* edtNowFootstepSum = nullptr;
    QLineEdit* edtNowKMSum = nullptr;
    QLineEdit* edtGoalStn = nullptr;
    QLineEdit* edtRestFootstep = nullptr;
    QLineEdit* edtRestKM = nullptr;
    QLineEdit* edtProgressRate = nullptr;
    // calendar
    QFrame* Panel9 = nullptr;
    QFrame* Panel4 = nullptr;
    QCalendarWidget* MonthCalendar1 = nullptr;
    // selected day
    QFrame* pnlSelectedDay = nullptr;
    DbEdit* dbeRcha_count = nullptr;
    QLineEdit* edtInputdate = nullptr;
    QLineEdit* edtInputYoubi = nullptr;
    QLineEdit* edtAge = nullptr;
    DbEdit* dbeRFootstep = nullptr;
    DbEdit* dbeRWeight = nullptr;
    DbEdit* dbeBFP = nullptr;
    // walk entry
    QFrame* Panel5 = nullptr;
    QLineEdit* edtRFootstep = nullptr;
    QLineEdit* edtRWeight = nullptr;
    QLineEdit* edtRBFP = nullptr;
    QLineEdit* edtStepRate = nullptr;
    QLineEdit* edtRDiary = nullptr;
    QPushButton* btnWalkRecord = nullptr;
    QPushButton* btnNextChallenge = nullptr;
    QPushButton* Button10 = nullptr;
    DbEdit* dbeStepRate = nullptr;
    DbEdit* dbeDiary = nullptr;
    // day results
    QFrame* Panel2 = nullptr;
    DbEdit* dbeKm = nullptr;
    DbEdit* dbeBMI = nullptr;
    DbEdit* dbeRDateTime = nullptr;
    QLabel* lblNextTry = nullptr;
    QLineEdit* edtInputDateInt = nullptr;
    QLineEdit* edtInputYM = nullptr;
    DbEdit* dbeInputDateInt = nullptr;
    // profile
    QFrame* Panel3 = nullptr;
    DbEdit* dbeName = nullptr;
    QLineEdit* edtYear = nullptr;
    // Turns the year in edtYear, which is read-only. The month and day below are paired in the
    // same way.
    UpDown* udnYear = nullptr;
    QLineEdit* edtMonth = nullptr;
    UpDown* udnMonth = nullptr;
    QLineEdit* edtDay = nullptr;
    UpDown* udnDay = nullptr;
    DbEdit* dbeHeigh = nullptr;
    DbEdit* dbeWeight = nullptr;
    DbEdit* dbePace = nullptr;
    DbEdit* dbeTargetFootstep = nullptr;
    QPushButton* btnPinfoUpdate = nullptr;
    QPushButton* btnPinfoRegi = nullptr;
    QCheckBox* ckbUseWeight = nullptr;
    QCheckBox* ckbUseBFP = nullptr;
    // These three are hidden by buildProfile yet stay bound to their columns, so they can't be
    // dropped as unused.
    DbEdit* dbeBirthday = nullptr;
    DbEdit* dbeUseWeight = nullptr;
    DbEdit* dbeUseBFP = nullptr;
    // targets
    QFrame* Panel6 = nullptr;
    DbEdit* dbetargetKM = nullptr;
    DbEdit* dbeChafootstep = nullptr;
    QLineEdit* edtChallengeKM = nullptr;
    DbEdit* dbeChacount = nullptr;
    DbEdit* dbeDatetime = nullptr;

private:
    // This and buildCalendar take no DataSources, so a DbEdit can't be bound in them without
    // changing the signature.
    void buildRouteLine();
    void buildCalendar();
    void buildSelectedDay(DataSources& sources);
    void buildWalkEntry(DataSources& sources);
    void buildDayResults(DataSources& sources);
    void buildProfile(DataSources& sources);
    void buildTargets(DataSources& sources);
    void nameControls();
};

} // namespace hk
