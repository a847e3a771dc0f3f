#include "app/pages/page.h"

#include "app/pages/window_font.h"

#include <iterator>

namespace hk {

namespace {

struct PageTitle {
    const char* name;
    const char* caption;
};

// In the order of PageId.
const PageTitle kPageTitles[] = {
    {"tabInput", "データ登録"},           {"tabWalkRecord", "データ履歴"},
    {"tabRailroad", "歩行Navi"},          {"tabFootstepChart", "歩数グラフ"},
    {"tabDistanceChart", "達成率グラフ"}, {"tabWeightChart", "BMIグラフ"},
    {"tabFootstepBest", "歩数ベスト"},    {"tabFootstepWorst", "歩数ワースト"},
    {"tabChallengRecord", "挑戦記録"},    {"tabRunLog", "起動記録"},
    {"tabUserGuide", "使用方法"},
};
static_assert(std::size(kPageTitles) == static_cast<std::size_t>(PageId::UserGuide) + 1);

} // namespace

Page::Page(PageId id, QWidget* parent)
    : QWidget(parent), caption_(QString::fromUtf8(kPageTitles[static_cast<int>(id)].caption)) {
    setObjectName(QLatin1String(kPageTitles[static_cast<int>(id)].name));
    setFont(windowFont());
    resize(996, 667);
}

} // namespace hk
