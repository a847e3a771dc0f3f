// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/page.h"

namespace hk {

class DbGrid;
struct DataSources;

// Pages 7 to 9: one list and the exit button.
class ListPage : public Page {
    Q_OBJECT
public:
    enum class Kind { FootstepBest, FootstepWorst, ChallengeRecord };
    ListPage(Kind kind, DataSources& sources, QWidget* parent);

    DbGrid* list;
};

} // namespace hk
