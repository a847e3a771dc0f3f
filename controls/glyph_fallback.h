// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace hk {

// Fonts for the characters the interface's face lacks (emoji in a memo, most of all),
// so that they show as glyphs and never as empty boxes.

// On screen: colour emoji.
QFont withScreenGlyphFallback(const QFont& font);

// In an edit that may hold a long text (the memo): outline emoji first, colour ones
// only for what the outline face lacks, and no shaping where the script needs none.
// An edit lays its whole text out again at every change and paint; Qt 6.4 decodes a
// colour emoji's bitmap afresh for each glyph's metrics, and shapes Japanese run by
// run: a 40,000-character memo with emoji took seconds per change. Emoji sequences
// (joined, with skin tones) show as their parts there; the lists show them whole.
QFont withLongTextGlyphFallback(QFont font);

// On paper and in a PDF: outline emoji first. Colour emoji are bitmaps, which the
// PDF and print engines cannot draw; they would leave blanks.
QFont withPrintGlyphFallback(const QFont& font);

} // namespace hk
