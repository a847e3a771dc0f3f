// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/csv_export.h"

#include <QString>
#include <optional>

namespace hk::test {

// The save dialog as a user answers it: with the path given, or cancelled when there
// is none. Counts how often it was shown.
class ScriptedSaveDialog final : public SaveFileDialog {
public:
    explicit ScriptedSaveDialog(std::optional<QString> answer) : answer_(std::move(answer)) {}
    std::optional<QString> chooseSaveFile() override {
        ++shown;
        return answer_;
    }

    int shown = 0;

private:
    std::optional<QString> answer_;
};

} // namespace hk::test
