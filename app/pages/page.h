#pragma once

// The pages of the main window. Each page builds its controls with the places,
// fonts, colours and design-time texts it was laid out with; the members carry
// the controls' names (also their objectName).

#include <QWidget>

class QPushButton;

namespace hk {

// The pages in the order of their tabs.
enum class PageId {
    Input,
    WalkRecord,
    Railroad,
    FootstepChart,
    DistanceChart,
    WeightChart,
    FootstepBest,
    FootstepWorst,
    ChallengeRecord,
    RunLog,
    UserGuide,
};

// A page of the window: its name (objectName), its tab's caption and the exit
// button that every page has.
class Page : public QWidget {
    Q_OBJECT
public:
    QString caption() const { return caption_; }

    // "プログラム終了(&E)"; set by each page as it builds its controls.
    QPushButton* exitButton = nullptr;

protected:
    // The window's font and the page's size inside the tabs (996 × 667).
    Page(PageId id, QWidget* parent);

private:
    QString caption_;
};

} // namespace hk
