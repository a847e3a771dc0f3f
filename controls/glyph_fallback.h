#pragma once

#include <QFont>

namespace hk {

// Fonts for the characters the interface's face lacks (emoji in a memo, most of all),
// so that they show as glyphs and never as empty boxes.

// On screen: colour emoji.
QFont withScreenGlyphFallback(QFont font);

// On paper and in a PDF: outline emoji first. Colour emoji are bitmaps, which the
// PDF and print engines cannot draw; they would leave blanks.
QFont withPrintGlyphFallback(QFont font);

} // namespace hk
