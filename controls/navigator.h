// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace hk {

class DataSource;

// A hidden navigator: the program moves a data set through it. Its last move on
// a table posts a pending record that has a field set (move-to-last).
class Navigator : public QObject {
    Q_OBJECT
public:
    Navigator(const QString& name, DataSource& source, QObject* parent = nullptr);

    void first();
    void next();
    void last();

private:
    DataSource& source_;
};

} // namespace hk
