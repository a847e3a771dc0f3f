#pragma once

class QCoreApplication;

namespace hk {

// Qt's own texts (the file and print dialogs, the message-box buttons, the texts
// the report preview borrows) in Japanese, from Qt's translations (Debian:
// qt6-translations-l10n). False when those are not installed: the texts then stay
// English. The program's fixed texts are not Qt's and never change.
bool installQtJapanese(QCoreApplication& application);

} // namespace hk
