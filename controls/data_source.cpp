// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/data_source.h"

namespace hk {

// Stores the object name and a reference to the data set controls use.
DataSource::DataSource(const QString& name, DataSet& dataSet, QObject* parent)
    : QObject(parent), dataSet_(dataSet) {
    setObjectName(name);
}

} // namespace hk
