// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/store_verification.h"
#include "values/date_time.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace hk {

class Database;
class Dialogs;
class InputPage;

// A run over a store that cannot be written: the walk entry, the profile and the next
// challenge stay closed, whatever a later step would open.
void keepWritingClosed(InputPage& input);

// The store's whole check, started once the window has painted its first frame and
// read what its start-up left waiting (or, for a window never shown, at the first turn
// of the event loop), so that the window's reading has the disk and the processor to
// itself. When the store is not whole, the run goes on as one that cannot write: every
// page keeps what it shows, the entry and the profile close, nothing more is written,
// and nothing at exit.
class StoreWatch : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Database& database;
        InputPage& input;
        Dialogs& dialogs;
        QWidget& window;
    };
    StoreWatch(Parts parts, QString storePath, DateTime today, StoreVerification::Kind kind,
               QObject* parent = nullptr);
    ~StoreWatch() override;

    // From the window, once it has painted and read what start-up left waiting.
    void windowRead();
    bool hasBegun() const { return verification_ != nullptr; }
    // The check has ended and its outcome is shown.
    bool isDone() const { return done_; }
    // Once done: the store was found not whole, and the user told so.
    bool foundStoreFault() const;

protected:
    void customEvent(QEvent* event) override;

private:
    void start();
    void showOutcome();

    Parts parts_;
    QString storePath_;
    DateTime today_;
    StoreVerification::Kind kind_;
    bool windowRead_ = false;
    bool done_ = false;
    std::unique_ptr<StoreVerification> verification_;
};

} // namespace hk
