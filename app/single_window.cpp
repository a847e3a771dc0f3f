// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_window.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace hk {
namespace {

// Lets a later start on the same diary bring the running window forward instead of opening a
// second one. handoverSocketOf derives one socket path per folder; the later start sends kRaise
// through handOverToRunningWindow, and the WindowHandover of the running program raises its window
// and answers kRaised. Both sides need the same path and the same newline-ended messages.
const QByteArray kRaise("raise\n");
const QByteArray kRaised("raised\n");

} // namespace

QString handoverSocketOf(const QString& storeFolder, const QProcessEnvironment& environment) {
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime) || !QDir(runtime).exists())
        return QString();
    // A digest keeps the name within the socket path's limit however long the folder's is.
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QDir(storeFolder).absolutePath()));
    // Two hex digits stand for a byte, so 24 characters keep 12 of the digest's 32 bytes.
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24);
    return QDir(runtime).filePath(QStringLiteral("hokomichi-%1.socket").arg(QString::fromLatin1(digest)));
}

// The wait starts anew for connecting, for writing and for each read, so the whole call can take
// longer than waitMs.
bool handOverToRunningWindow(const QString& socketPath, int waitMs) {
    if (socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    QByteArray answer;
    // A local socket is a byte stream: the answer may come in pieces, which are joined until the
    // newline.
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(waitMs))
            return false;
        answer += socket.readAll();
    }
    return answer == kRaised;
}

WindowHandover::WindowHandover(QWidget& window, const QString& socketPath)
    : QObject(&window), window_(window) {
    if (socketPath.isEmpty())
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath);
    if (!server_->listen(socketPath))
        return; // later starts then meet the lock, as without a runtime folder
    connect(server_, &QLocalServer::newConnection, this, &WindowHandover::answerNext);
}

bool WindowHandover::isListening() const {
    return server_ && server_->isListening();
}

void WindowHandover::answerNext() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // An incomplete line stays buffered until the next readyRead.
            if (!socket->canReadLine())
                return;
            if (socket->readLine() != kRaise) {
                socket->disconnectFromServer();
                return;
            }
            // Only the minimized flag is cleared, so a maximized window comes back maximized.
            window_.setWindowState((window_.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            window_.show();
            window_.raise();
            window_.activateWindow();
            socket->write(kRaised);
            // Closes only after the pending answer has been written.
            socket->disconnectFromServer();
        });
    }
}

} // namespace hk
