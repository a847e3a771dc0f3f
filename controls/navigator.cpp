// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/navigator.h"

#include "controls/data_source.h"
#include "store/data_set.h"

namespace hk {

Navigator::Navigator(const QString& name, DataSource& source, QObject* parent)
    : QObject(parent), source_(source) {
    setObjectName(name);
}

// Each move asks the source for its data set anew, so it acts on the one the source gives at that
// moment.
void Navigator::first() {
    source_.dataSet().first();
}

void Navigator::next() {
    source_.dataSet().next();
}

void Navigator::last() {
    source_.dataSet().last();
}

} // namespace hk
