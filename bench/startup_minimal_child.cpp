// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does to show a window of the program's size:
// an empty 1004 x 703 widget; it prints a line at its first paint and ends.

#include "bench/startup_first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    hk::bench::printPhase("main");
    QApplication application(argc, argv);
    hk::bench::printPhase("application");
    QWidget window;
    window.resize(1004, 703);
    hk::bench::printPhase("window");
    new hk::bench::FirstPaintReporter(&window);
    window.show();
    hk::bench::printPhase("shown");
    return QApplication::exec();
}
