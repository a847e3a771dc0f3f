// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

namespace hk {

// Texts shaped once and drawn many times: a chart's labels are mostly the same
// from one drawing to the next, and shaping them is most of what drawing costs.
// Only the texts of the last two rounds are kept, so zooming over a hundred
// years of labels holds no more than two screens of them.
class ShapedTexts {
public:
    explicit ShapedTexts(const QFont& font) : font_(font) {}

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);

    // A new drawing: texts asked for neither since the last round nor in it are let go.
    void startRound();

    // A copy, safe to hold while other texts are asked for: a QStaticText shares
    // its shaped layout, so copying it costs a reference count.
    QStaticText of(const QString& text);
    qreal widthOf(const QString& text) { return of(text).size().width(); }

private:
    QFont font_;
    QHash<QString, QStaticText> current_;
    QHash<QString, QStaticText> previous_;
};

} // namespace hk
