// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/glyph_fallback.h"

#include <QStringList>

namespace hk {
namespace {

const QString kColourEmoji = QStringLiteral("Noto Color Emoji");
const QString kOutlineEmoji = QStringLiteral("Symbola");

QFont withFallbacks(QFont font, const QStringList& fallbacks) {
    QStringList families = font.families();
    if (families.isEmpty())
        families = {font.family()};
    for (const QString& fallback : fallbacks)
        if (!families.contains(fallback))
            families.append(fallback);
    font.setFamilies(families);
    return font;
}

} // namespace

QFont withScreenGlyphFallback(const QFont& font) {
    return withFallbacks(font, {kColourEmoji, kOutlineEmoji});
}

QFont withLongTextGlyphFallback(QFont font) {
    QStringList families = font.families();
    families.removeAll(kColourEmoji);
    families.removeAll(kOutlineEmoji);
    font.setFamilies(families);
    // Qt keeps one chain of fallbacks per face, size and strategy, made by the first
    // font that asks: a strategy of its own keeps this order from meeting the window's.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return withFallbacks(font, {kOutlineEmoji, kColourEmoji});
}

QFont withPrintGlyphFallback(const QFont& font) {
    return withFallbacks(font, {kOutlineEmoji});
}

} // namespace hk
