#pragma once

// The eleven pages of the main window. Each page builds its controls with the
// places, fonts, colours and design-time texts of the window's definition; the
// members carry the controls' names (also their objectName).

#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hk {

class DbChart;
class DbEdit;
class DbGrid;
class UpDown;
struct DataSources;

class InputPage : public QWidget {
    Q_OBJECT
public:
    InputPage(DataSources& sources, QWidget* parent);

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
};

class WalkRecordPage : public QWidget {
    Q_OBJECT
public:
    WalkRecordPage(DataSources& sources, QWidget* parent);

    QPushButton* Button11;
    QPushButton* Button12;
    QPushButton* Button8;
    DbGrid* dbgWalkRecord;
};

class RailroadPage : public QWidget {
    Q_OBJECT
public:
    RailroadPage(DataSources& sources, QWidget* parent);

    QFrame* Panel7;
    QLineEdit* edtNextStn;
    QLineEdit* edtNextStnKM;
    DbEdit* dbeNextStnCompanyName;
    DbEdit* dbeexttnineame;
    DbGrid* dbgRailRoad;
    DbEdit* dbeStnName;
    DbEdit* dbeDistance;
    QFrame* Panel8;
    QPushButton* Button9;
    DbChart* DBChart7;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanels(QSize page);
};

// Pages 4 to 6: two charts, the lower one taking the height beyond 334 pixels.
class ChartPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Footsteps, AchievementRate, BodyMass };
    ChartPage(Kind kind, DataSources& sources, QWidget* parent);

    DbChart* upperChart;
    DbChart* lowerChart;
    QPushButton* exitButton;
    // "（歩）" or "（%）" at the top-left of each chart; null on the BMI page.
    QLabel* upperUnit = nullptr;
    QLabel* lowerUnit = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCharts(QSize page);
};

// Pages 7 to 9: one list and the exit button.
class ListPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { FootstepBest, FootstepWorst, ChallengeRecord };
    ListPage(Kind kind, DataSources& sources, QWidget* parent);

    DbGrid* list;
    QPushButton* exitButton;
};

class RunLogPage : public QWidget {
    Q_OBJECT
public:
    RunLogPage(DataSources& sources, QWidget* parent);

    QPushButton* Button26;
    QLabel* Label63;
    QLineEdit* edtStartRC;
    QLabel* Label64;
    DbGrid* dbgProgSDateTime;
    QLabel* Label110;
};

class UserGuidePage : public QWidget {
    Q_OBJECT
public:
    explicit UserGuidePage(QWidget* parent);

    QLabel* Label111;
    QLabel* Label112;
    QPushButton* Button1;

signals:
    // A click on the home-page link Label112; the window opens the address.
    void linkClicked(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace hk
