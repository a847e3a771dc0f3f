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

QFont withScreenGlyphFallback(QFont font) {
    return withFallbacks(std::move(font), {kColourEmoji, kOutlineEmoji});
}

QFont withPrintGlyphFallback(QFont font) {
    return withFallbacks(std::move(font), {kOutlineEmoji});
}

} // namespace hk
