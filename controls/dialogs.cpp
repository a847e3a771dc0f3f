// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dialogs.h"

#include "controls/busy_cursor.h"

#include <QMessageBox>

namespace hk {

namespace {

// Room for every message of the program's own, paths included; an engine's report
// (a damaged store's check lists up to a hundred findings) can be far longer. Wrapped,
// this is at most some thirty lines: the box fits a screen 600 pixels high.
constexpr int kShownLines = 10;
constexpr int kShownLineChars = 300;
constexpr int kShownChars = 500;

} // namespace

BoxText boxTextOf(const QString& message) {
    QStringList shown;
    qsizetype chars = 0;
    bool cut = false;
    const QStringList lines = message.split(u'\n');
    for (const QString& line : lines) {
        if (shown.size() == kShownLines || chars >= kShownChars) {
            cut = true;
            break;
        }
        const qsizetype room = std::min<qsizetype>(kShownLineChars, kShownChars - chars);
        if (line.size() > room) {
            shown << line.left(room) + QStringLiteral("…");
            cut = true;
            break;
        }
        shown << line;
        chars += line.size();
    }
    if (!cut)
        return {message, QString()};
    shown << QStringLiteral("(続きは詳細にあります)");
    return {shown.join(u'\n'), message};
}

std::unique_ptr<QMessageBox> makeErrorBox(const QString& message, QWidget* owner) {
    const BoxText text = boxTextOf(message);
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                                             text.shown, QMessageBox::Ok, owner);
    if (!text.details.isEmpty())
        box->setDetailedText(text.details);
    return box;
}

void MessageBoxDialogs::showError(const QString& message) {
    const UsualCursorWhileAsking asking;
    makeErrorBox(message, owner_)->exec();
}

void MessageBoxDialogs::showMessage(const QString& message) {
    const UsualCursorWhileAsking asking;
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), message, QMessageBox::Ok,
                    owner_);
    box.exec();
}

} // namespace hk
