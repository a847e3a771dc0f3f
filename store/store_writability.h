// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hk {

// What keeps a store from being written, as far as it can be told without writing.
enum class WriteObstacle { None, ReadOnlyFile, ReadOnlyFolder, ReadOnlyMount, FullDisk };

// The store must exist. A folder that this user may not write, or a mount that is
// read-only, keeps the engine from making its journal, so no write could succeed.
WriteObstacle writeObstacleOf(const QString& storePath);

// The one notice of a run that only reads: the file and the cause.
QString readOnlyRunMessage(const QString& storePath, WriteObstacle obstacle);

} // namespace hk
