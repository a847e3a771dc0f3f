// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/busy_cursor.h"

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace hk {

class Database;

// Finishes the opens that the views' queries leave waiting (Query::setOpensWhenAsked)
// while the program has nothing else to do: a few milliseconds of one statement's
// rows per turn of the event loop, after the window has painted what changed, so
// that what is on screen comes first and a key or a click is answered between two
// parts. The wait cursor stands until the last one. A handler, a page switch or a
// first look at a data set finishes them at once.
class WaitingOpens : public QObject {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;
    // guard runs a step and shows its failure in the error box.
    WaitingOpens(Database& database, QWidget& window, Guard guard, QObject* parent = nullptr);

    // After anything that may have left opens waiting.
    void schedule();
    // From the window's paint.
    void windowPainted();

signals:
    // None is left waiting: after the first frame, each time the last one is read.
    void allRead();

protected:
    void customEvent(QEvent* event) override;

private:
    void finishOne();

    Database& database_;
    QWidget& window_;
    Guard guard_;
    bool posted_ = false;
    bool painted_ = false;
    std::optional<BusyCursor> busy_;
};

} // namespace hk
