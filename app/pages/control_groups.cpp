// SPDX-License-Identifier: GPL-3.0-or-later
// The groups of controls that the pages hand out, each from the page that holds
// its controls.

#include "app/pages/input_page.h"
#include "app/pages/railroad_page.h"
#include "controls/db_edit.h"
#include "controls/up_down.h"
#include "core/shared_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hk {

// Hands out the pages' controls in groups, so that other code can work on one task's controls
// without knowing the page. Each method dereferences pointers the page set while it was built, so
// it may be called only on a finished page. Widgets cannot be copied: a group refers to the page's
// own controls and must not outlive them.
JourneyDisplays InputPage::journeyDisplays() const {
    return {
        .edtChallengeKM = *edtChallengeKM,
        .edtNowFootstepSum = *edtNowFootstepSum,
        .edtNowKMSum = *edtNowKMSum,
        .edtRestFootstep = *edtRestFootstep,
        .edtRestKM = *edtRestKM,
        .edtProgressRate = *edtProgressRate,
        .btnNextChallenge = *btnNextChallenge,
        .lblNextTry = *lblNextTry,
    };
}

// Gathers from two panels: the date, weekday and age are on show in pnlSelectedDay, while
// edtInputDateInt and edtInputYM are hidden in Panel2.
SelectedDay InputPage::selectedDay() const {
    return {
        .edtInputdate = *edtInputdate,
        .edtInputYoubi = *edtInputYoubi,
        .edtAge = *edtAge,
        .edtInputDateInt = *edtInputDateInt,
        .edtInputYM = *edtInputYM,
    };
}

// These are bound to fields of dsoInputDate. dbeDiary and dbeStepRate are hidden on the page and
// are there to be read through this group.
StoredDay InputPage::storedDay() const {
    return {
        .dbeRcha_count = *dbeRcha_count,
        .dbeRFootstep = *dbeRFootstep,
        .dbeRWeight = *dbeRWeight,
        .dbeBFP = *dbeBFP,
        .dbeDiary = *dbeDiary,
        .dbeStepRate = *dbeStepRate,
    };
}

// The four boxes the user types into, as opposed to the stored values in storedDay.
WalkEntry InputPage::walkEntry() const {
    return {
        .edtRFootstep = *edtRFootstep,
        .edtRWeight = *edtRWeight,
        .edtRBFP = *edtRBFP,
        .edtRDiary = *edtRDiary,
    };
}

ProfileForm InputPage::profileForm() const {
    return {
        .dbeName = *dbeName,
        .edtYear = *edtYear,
        .udnYear = *udnYear,
        .edtMonth = *edtMonth,
        .udnMonth = *udnMonth,
        .edtDay = *edtDay,
        .udnDay = *udnDay,
        .dbeWeight = *dbeWeight,
        .btnPinfoUpdate = *btnPinfoUpdate,
        .btnPinfoRegi = *btnPinfoRegi,
        .ckbUseWeight = *ckbUseWeight,
        .ckbUseBFP = *ckbUseBFP,
    };
}

ProfileMeasures InputPage::profileMeasures() const {
    return {
        .dbeHeigh = *dbeHeigh,
        .dbePace = *dbePace,
        .dbeTargetFootstep = *dbeTargetFootstep,
    };
}

RecordingFlags InputPage::recordingFlags() const {
    return {
        .dbeUseWeight = *dbeUseWeight,
        .dbeUseBFP = *dbeUseBFP,
    };
}

// Mixes two boxes named as data-bound with two plain edits, which have to be filled by code.
NextStation RailroadPage::nextStation() const {
    return {
        .dbeStnName = *dbeStnName,
        .dbeDistance = *dbeDistance,
        .edtNextStn = *edtNextStn,
        .edtNextStnKM = *edtNextStnKM,
    };
}

} // namespace hk
