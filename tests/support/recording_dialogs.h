// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/dialogs.h"

#include <QStringList>

namespace hk::test {

// Records every box the program would show.
class RecordingDialogs final : public Dialogs {
public:
    void showError(const QString& message) override { errors << message; }
    void showMessage(const QString& message) override { messages << message; }
    // Every box, errors first.
    QStringList shown() const { return errors + messages; }
    void clear() {
        errors.clear();
        messages.clear();
    }

    QStringList errors;
    QStringList messages;
};

} // namespace hk::test
