// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QWidget;

namespace hk {

// A number field takes keys directly: no input method composes into it (ibus-mozc and
// fcitx5-mozc ignore the Latin-only hint and send full-width digits that the key
// filter would discard). The field answers the input method's question "enabled?" with
// no, and a commit that still arrives changes nothing.
void switchInputMethodOff(QWidget& field);

// The same for an edit while it is read-only: QLineEdit refuses typing and pastes
// there but takes an input method's composition and commit all the same.
void switchInputMethodOffWhileReadOnly(QLineEdit& edit);

} // namespace hk
