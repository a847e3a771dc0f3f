// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/page.h"

#include "app/pages/window_font.h"
#include "controls/kept_scroll_bar.h"

#include <QApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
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
    // Frameless and unpainted: on a page as large as laid out it is not to be seen.
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    // Clicks into a locked panel fall through to it: they must not focus it, nor Tab stop there.
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    KeptScrollBar::keepPicturesOf(*scroller_);
    scroller_->viewport()->setAutoFillBackground(false);
    body_ = new QWidget;
    body_->setMinimumSize(kLaidOutSize);
    scroller_->setWidget(body_);
    body_->setAutoFillBackground(false); // the scroll area turned it on
    body_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);
    resize(kLaidOutSize);
    body_->resize(kLaidOutSize);
    // Tab, a mnemonic, a click or a handler: wherever the focus goes, it is seen.
    // Once more after the events already queued: a page just shown may not have sized
    // its view and scroll bars to itself yet.
    followingFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        showFocused(now);
        QMetaObject::invokeMethod(
            this, [this, focused = QPointer<QWidget>(now)] { showFocused(focused); }, Qt::QueuedConnection);
    });
}

Page::~Page() {
    // The controls going with the page move the focus; the body is no longer there to follow it.
    disconnect(followingFocus_);
}

bool Page::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize)
        placeControls(static_cast<QResizeEvent*>(event)->size());
    return QWidget::eventFilter(watched, event);
}

void Page::showFocused(QWidget* focused) {
    if (!focused || !body_->isAncestorOf(focused))
        return;
    // With a margin where there is room; a control larger than the view (a list)
    // shows its top-left corner, its titles.
    constexpr int kMargin = 8;
    const QSize view = scroller_->viewport()->size();
    const QPoint at = focused->mapTo(body_, QPoint());
    auto along = [](int start, int length, int room) {
        return length + 2 * kMargin <= room ? std::pair{start - kMargin, length + 2 * kMargin}
                                            : std::pair{start, std::min(length, room)};
    };
    auto show = [](QScrollBar& bar, std::pair<int, int> part, int room) {
        const auto [start, length] = part;
        if (start < bar.value())
            bar.setValue(start);
        else if (start + length > bar.value() + room)
            bar.setValue(start + length - room);
    };
    show(*scroller_->horizontalScrollBar(), along(at.x(), focused->width(), view.width()), view.width());
    show(*scroller_->verticalScrollBar(), along(at.y(), focused->height(), view.height()), view.height());
}

} // namespace hk
