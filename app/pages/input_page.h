#pragma once

#include "app/pages/page.h"

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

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
    QFrame* Panel1;
    QLineEdit* edtStartStn;
    QLineEdit* edtNowFootstepSum;
    QLineEdit* edtNowKMSum;
    QLineEdit* edtGoalStn;
    QLineEdit* edtRestFootstep;
    QLineEdit* edtRestKM;
    QLineEdit* edtProgressRate;
    // calendar
    QFrame* Panel9;
    QFrame* Panel4;
    QCalendarWidget* MonthCalendar1;
    // selected day
    QFrame* pnlSelectedDay;
    DbEdit* dbeRcha_count;
    QLineEdit* edtInputdate;
    QLineEdit* edtInputYoubi;
    QLineEdit* edtAge;
    DbEdit* dbeRFootstep;
    DbEdit* dbeRWeight;
    DbEdit* dbeBFP;
    // walk entry
    QFrame* Panel5;
    QLineEdit* edtRFootstep;
    QLineEdit* edtRWeight;
    QLineEdit* edtRBFP;
    QLineEdit* edtStepRate;
    QLineEdit* edtRDiary;
    QPushButton* btnWalkRecord;
    QPushButton* btnNextChallenge;
    QPushButton* Button10;
    DbEdit* dbeStepRate;
    DbEdit* dbeDiary;
    // day results
    QFrame* Panel2;
    DbEdit* dbeKm;
    DbEdit* dbeBMI;
    DbEdit* dbeRDateTime;
    QLabel* lblNextTry;
    QLineEdit* edtInputDateInt;
    QLineEdit* edtInputYM;
    DbEdit* dbeInputDateInt;
    // profile
    QFrame* Panel3;
    DbEdit* dbeName;
    QLineEdit* edtYear;
    UpDown* udnYear;
    QLineEdit* edtMonth;
    UpDown* udnMonth;
    QLineEdit* edtDay;
    UpDown* udnDay;
    DbEdit* dbeHeigh;
    DbEdit* dbeWeight;
    DbEdit* dbePace;
    DbEdit* dbeTargetFootstep;
    QPushButton* btnPinfoUpdate;
    QPushButton* btnPinfoRegi;
    QCheckBox* ckbUseWeight;
    QCheckBox* ckbUseBFP;
    DbEdit* dbeBirthday;
    DbEdit* dbeUseWeight;
    DbEdit* dbeUseBFP;
    // targets
    QFrame* Panel6;
    DbEdit* dbetargetKM;
    DbEdit* dbeChafootstep;
    QLineEdit* edtChallengeKM;
    DbEdit* dbeChacount;
    DbEdit* dbeDatetime;

private:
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
