#include "app/pages/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace hk {

namespace {

QString chooseFamily() {
    const QStringList installed = QFontDatabase::families();
    // The proportional IPA face first: its kana are close to the widths the
    // window's texts were laid out for; the fixed-pitch one runs about 10 % wider.
    for (const char* family : {"Tahoma", "IPAPGothic", "IPAGothic"}) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
            return QString::fromLatin1(family);
    }
    return QStringLiteral("sans-serif");
}

} // namespace

const QString& windowFontFamily() {
    static const QString family = chooseFamily();
    return family;
}

QFont windowFont(int pixelSize, bool bold) {
    QFont font(windowFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace hk
