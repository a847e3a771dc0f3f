// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace hk {

// Where a print without a printer goes: the file name of a PDF, asked with the
// save dialog, proposed as 歩行記録.pdf in the user's documents folder. Nothing
// when the user cancels.
std::optional<QString> choosePdfFile(QWidget* parent);
QString defaultPdfPath();

} // namespace hk
