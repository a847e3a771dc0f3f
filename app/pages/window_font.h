// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace hk {

// The window's font: Tahoma where it is installed, the face the pages were laid out
// in; otherwise a sans-serif face that has Japanese glyphs.
const QString& windowFontFamily();

// The window's font at a character height in pixels.
QFont windowFont(int pixelSize = 16, bool bold = false);

} // namespace hk
