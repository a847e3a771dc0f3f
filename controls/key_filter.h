#pragma once

#include <QChar>
#include <QObject>
#include <functional>

class QLineEdit;

namespace hk {

// Runs a key-press handler on every character typed into an edit, before the edit
// takes it; the handler may replace the character by none (QChar(0)), and then the
// edit does not change. Keys that type no character (arrows, Tab, Delete) pass.
using KeyPressHandler = std::function<void(QChar& key)>;
void installKeyPressHandler(QLineEdit& edit, KeyPressHandler handler);

} // namespace hk
