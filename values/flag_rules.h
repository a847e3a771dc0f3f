// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hk {

// The profile's flags (use_weight, use_bfp) are read in two ways that differ on
// purpose; keep them apart.

// The entry colours, the entry lock and the profile's check boxes: the text is
// exactly "1" ("01" and "+1" are not).
bool flagTextIsOne(const QString& text);

// Walk registration: the text converts to the integer 1 ("01" and "+1" do). Fails
// with the integer message when the text is no integer, the empty text included.
bool flagConvertsToOne(const QString& text);

} // namespace hk
