// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_window.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace hk::test {
namespace {

// Tests how a second start finds the window already running on the same diary and brings it
// forward over a local socket. The environment built here holds only the runtime folder, so socket
// names do not depend on the session running the tests.
QProcessEnvironment runtimeAt(const QString& folder) {
    QProcessEnvironment environment;
    environment.insert("XDG_RUNTIME_DIR", folder);
    return environment;
}

// The second start runs beside the window's event loop, as another process would.
bool handOverFromAnotherThread(const QString& socket, int waitMs = 3000) {
    // Polled by the waiting thread while the other sets it, hence atomic; answered is read only
    // after the join.
    std::atomic<bool> done = false;
    bool answered = false;
    std::thread second([&] {
        answered = handOverToRunningWindow(socket, waitMs);
        done = true;
    });
    // Waiting this way keeps this thread's events running. A plain join would block the window
    // that has to answer.
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 30000);
    // Joined even after a timeout, since the thread uses local variables of this function.
    second.join();
    return finished && answered;
}

TEST(SingleWindow, TheSocketIsNamedAfterTheDiaryFolderInTheRuntimeFolder) {
    QTemporaryDir runtime;
    const QString socket = handoverSocketOf("/home/me/diary", runtimeAt(runtime.path()));
    EXPECT_TRUE(socket.startsWith(runtime.path() + "/hokomichi-")) << socket.toStdString();
    // A trailing slash names the same folder and must lead to the same socket.
    EXPECT_EQ(handoverSocketOf("/home/me/diary/", runtimeAt(runtime.path())), socket);
    EXPECT_NE(handoverSocketOf("/home/me/second", runtimeAt(runtime.path())), socket);
    // Without an absolute runtime folder there is no socket, told by an empty name.
    EXPECT_EQ(handoverSocketOf("/home/me/diary", QProcessEnvironment()), QString());
    EXPECT_EQ(handoverSocketOf("/home/me/diary", runtimeAt("relative")), QString());
}

TEST(SingleWindow, ASecondStartBringsTheRunningWindowToTheFront) {
    QTemporaryDir runtime;
    const QString socket = handoverSocketOf("/home/me/diary", runtimeAt(runtime.path()));
    EXPECT_FALSE(handOverToRunningWindow(socket)) << "no window runs yet";
    QFile stale(socket); // left by a run that was killed
    // An ordinary file occupies the socket's path; listening has to succeed in spite of it.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    QWidget window;
    window.setWindowState(Qt::WindowMinimized);
    // Declared after the window it refers to, so it is destroyed first.
    const WindowHandover handover(window, socket);
    ASSERT_TRUE(handover.isListening());
    EXPECT_TRUE(handOverFromAnotherThread(socket));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(handOverFromAnotherThread(socket)) << "and again for every later start";
}

TEST(SingleWindow, AWindowThatDoesNotAnswerLeavesTheStartToTheLock) {
    QTemporaryDir runtime;
    const QString socket = handoverSocketOf("/home/me/diary", runtimeAt(runtime.path()));
    QLocalServer stuck; // accepts, never answers
    ASSERT_TRUE(stuck.listen(socket));
    // The short wait bounds the attempt; a connection without an answer does not count as handed
    // over.
    EXPECT_FALSE(handOverFromAnotherThread(socket, 200));
}

} // namespace
} // namespace hk::test
