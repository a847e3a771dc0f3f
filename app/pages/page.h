// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pages of the main window. Each page builds its controls with the places,
// fonts, colours and design-time texts it was laid out with; the members carry
// the controls' names (also their objectName).

#include <QWidget>

class QPushButton;
class QScrollArea;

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
// button that every page has. Its controls stand on its body, laid out at 996 × 667:
// where the page is smaller (a small or scaled screen) the body scrolls inside it,
// and the control that takes the focus is scrolled into view.
class Page : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kLaidOutSize{996, 667};

    ~Page() override;

    QString caption() const { return caption_; }
    // The size the controls were laid out for.
    QSize sizeHint() const override { return kLaidOutSize; }

    // "プログラム終了(&E)"; set by each page as it builds its controls.
    QPushButton* exitButton = nullptr;

    // What the controls are built on; its coordinates are the page coordinates of the
    // layout. As large as the page, never smaller than laid out.
    QWidget* body() const { return body_; }

protected:
    // The window's font and the page's size inside the tabs.
    Page(PageId id, QWidget* parent);

    // For the controls that follow the body's size (the charts, the station panels).
    virtual void placeControls(QSize /*body*/) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFocused(QWidget* focused);

    QString caption_;
    QScrollArea* scroller_;
    QWidget* body_;
    QMetaObject::Connection followingFocus_;
};

} // namespace hk
