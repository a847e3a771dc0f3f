// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/field_colour.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace hk {
namespace {

// sRGB to linear light, for the relative luminance of WCAG.
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

QColor mix(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// The text colour with the better contrast on the background: dark on light yellow
// under any palette.
QColor textFor(const QColor& background) {
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::Text);
    if (contrastRatio(text, background) >= kReadableContrast)
        return text;
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

} // namespace

QColor windowColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& colour, std::initializer_list<QColor> backgrounds) {
    double darkest = 1.0;
    for (const QColor& background : backgrounds)
        darkest = std::min(darkest, luminance(background));
    // Away from the backgrounds: towards white when one of them is dark.
    const QColor away = darkest < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step <= 100; ++step) {
        const QColor candidate = mix(colour, away, step / 100.0);
        bool readable = true;
        for (const QColor& background : backgrounds)
            readable = readable && contrastRatio(candidate, background) >= kReadableContrast;
        if (readable)
            return candidate;
    }
    return away;
}

QColor disabledTextFor(const QColor& text, std::initializer_list<QColor> backgrounds) {
    // As far from the text towards the backgrounds as stays readable on all of them:
    // lighter than enabled text (or darker under a dark palette), never faint.
    QColor average = backgrounds.size() ? *backgrounds.begin() : QColor(Qt::white);
    for (int step = 50; step > 0; --step) {
        const QColor candidate = mix(text, average, step / 100.0);
        bool readable = true;
        for (const QColor& background : backgrounds)
            readable = readable && contrastRatio(candidate, background) >= kReadableContrast;
        if (readable)
            return candidate;
    }
    return text;
}

QPalette withReadableDisabledTexts(QPalette palette) {
    const std::initializer_list<QColor> backgrounds = {palette.color(QPalette::Active, QPalette::Base),
                                                       palette.color(QPalette::Disabled, QPalette::Base),
                                                       palette.color(QPalette::Disabled, QPalette::Window),
                                                       palette.color(QPalette::Disabled, QPalette::Button)};
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role,
                         disabledTextFor(palette.color(QPalette::Active, role), backgrounds));
    return palette;
}

void setFieldColour(QWidget& field, const QColor& colour) {
    QPalette palette = field.palette();
    // All colour groups, so that a disabled field keeps it too; the text follows the
    // background, so that it stays readable on it, enabled or not.
    palette.setColor(QPalette::Base, colour);
    const QColor text = textFor(colour);
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledTextFor(text, {colour}));
    field.setPalette(palette);
}

QColor fieldColour(const QWidget& field) {
    return field.palette().color(QPalette::Active, QPalette::Base);
}

} // namespace hk
