// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pages/page.h"

class QLabel;

namespace hk {

class DbChart;
struct DataSources;

// Pages 4 to 6: two charts, the lower one taking the height beyond 334 pixels.
class ChartPage : public Page {
    Q_OBJECT
public:
    enum class Kind { Footsteps, AchievementRate, BodyMass };
    ChartPage(Kind kind, DataSources& sources, QWidget* parent);

    DbChart* upperChart;
    DbChart* lowerChart;
    // "（歩）" or "（%）" at the top-left of each chart; null on the BMI page.
    QLabel* upperUnit = nullptr;
    QLabel* lowerUnit = nullptr;

protected:
    void placeControls(QSize body) override;
};

} // namespace hk
