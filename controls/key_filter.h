// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QObject>
#include <functional>

class QLineEdit;

namespace hk {

// Runs a key-press handler on every character typed into an edit, before the edit
// takes it; the handler may replace the character by none (QChar(0)), and then the
// edit does not change. Keys that type no character (arrows, Home/End, Tab, Delete)
// and combinations with Ctrl, Alt or Meta (select all, copy, cut, paste, undo) pass,
// and so does text put in other than by typing (a paste).
using KeyPressHandler = std::function<void(QChar& key)>;
void installKeyPressHandler(QLineEdit& edit, KeyPressHandler handler);

} // namespace hk
