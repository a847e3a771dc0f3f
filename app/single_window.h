// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One window per diary. The running window listens on a local socket named
// after its diary folder in $XDG_RUNTIME_DIR; a second start on that diary asks
// it to come to the front and ends. The store's lock stays the guard of the
// data: a second start that gets no answer goes on and meets the lock.
//
//   const QString socket = handoverSocketOf(storeFolder, environment);
//   if (handOverToRunningWindow(socket)) return 0;
//   ... the window holds the store's lock ...
//   WindowHandover handover(window, socket);

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

class QLocalServer;
class QWidget;

namespace hk {

// $XDG_RUNTIME_DIR/hokomichi-<digest of the folder>.socket; "" without a usable
// runtime folder, and then every start runs on its own.
QString handoverSocketOf(const QString& storeFolder, const QProcessEnvironment& environment);

// True once a running window on the socket has answered that it came to the
// front. False when none listens, or it does not answer within the wait (a
// window stuck in a long step): the caller then starts as usual.
bool handOverToRunningWindow(const QString& socketPath, int waitMs = 3000);

// Listens for later starts while it lives and brings the window to the front for
// each. Only the holder of the store's lock makes one: a socket left by a run that
// was killed is then its own to replace.
class WindowHandover : public QObject {
    Q_OBJECT
public:
    WindowHandover(QWidget& window, const QString& socketPath);
    bool isListening() const;

private:
    void answerNext();

    QWidget& window_;
    QLocalServer* server_ = nullptr;
};

} // namespace hk
