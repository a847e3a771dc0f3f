// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
class QTranslator;

namespace hk {

// Qt's own texts (the file and print dialogs, the message-box buttons, the texts
// the report preview borrows) in Japanese, from Qt's translations (Debian:
// qt6-translations-l10n). None when those are not installed: the texts then stay
// English. The program's fixed texts are not Qt's and never change. The
// translator belongs to the application.
QTranslator* installQtJapanese(QCoreApplication& application);

} // namespace hk
