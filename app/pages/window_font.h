#pragma once

#include <QFont>
#include <QString>

namespace hk {

// The window's font: Tahoma where it is installed; otherwise a sans-serif face with
// Japanese glyphs (Tahoma has none, and is absent on Linux).
const QString& windowFontFamily();

// The window's font at a character height in pixels.
QFont windowFont(int pixelSize = 16, bool bold = false);

} // namespace hk
