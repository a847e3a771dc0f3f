// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/shaped_texts.h"

namespace hk {

// Looks a text up in this round, then the last, and shapes it only when both miss; a new font
// empties both, as layouts depend on it.
void ShapedTexts::setFont(const QFont& font) {
    font_ = font;
    current_.clear();
    previous_.clear();
}

void ShapedTexts::startRound() {
    previous_ = std::move(current_);
    current_.clear();
}

QStaticText ShapedTexts::of(const QString& text) {
    auto found = current_.find(text);
    if (found != current_.end())
        return *found;
    const auto kept = previous_.constFind(text);
    // Copying the hit into current_ keeps it through the next startRound().
    if (kept != previous_.constEnd())
        return *current_.insert(text, *kept);
    QStaticText shaped(text);
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), font_);
    return *current_.insert(text, shaped);
}

} // namespace hk
