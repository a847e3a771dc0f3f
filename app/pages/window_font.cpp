// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/window_font.h"

#include "controls/glyph_fallback.h"

#include <QFontDatabase>
#include <QStringList>

namespace hk {

namespace {

QString chooseFamily() {
    // By the Latin names, which fontconfig knows under every LANG: under ja_JP.UTF-8 it
    // lists the IPA faces as "IPA Pゴシック" and "IPAゴシック", and a look-up among the
    // listed names would find neither. hasFamily also knows a face's other names.
    // The proportional IPA face first: its kana are close to the widths the window's
    // texts were laid out for; the fixed-pitch one runs about 10 % wider. The
    // package takes either Japanese font: Noto's face when IPA's is not there.
    for (const char* family : {"Tahoma", "IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}) {
        if (QFontDatabase::hasFamily(QLatin1String(family)))
            return QString::fromLatin1(family);
    }
    // A real family: a generic name would let the emoji fallback become the face.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

const QString& windowFontFamily() {
    static const QString family = chooseFamily();
    return family;
}

QFont windowFont(int pixelSize, bool bold) {
    QFont font = withScreenGlyphFallback(QFont(windowFontFamily()));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace hk
