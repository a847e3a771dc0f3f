// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace hk {

class DataSet;

// Connects bound controls (edits, grids, navigators, charts) to one data set.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, DataSet& dataSet, QObject* parent = nullptr);
    DataSet& dataSet() const { return dataSet_; }

private:
    DataSet& dataSet_;
};

} // namespace hk
