// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hk {

// File steps that must reach the disk before the next one is taken. Each fails with
// a Failure naming the path and the system's reason.

// fsync of a file, or of a folder so that a name made or changed in it stays.
void syncFile(const QString& path);
void syncFolder(const QString& path);
// A copy under a temporary name beside the target ("<target>.partial"), synced, then
// renamed over the target, the folder synced: the target is whole or absent.
void copySynced(const QString& from, const QString& to);
// rename(2), then the folders of both names synced.
void renameSynced(const QString& from, const QString& to);

inline const QString kPartialSuffix = QStringLiteral(".partial");

} // namespace hk
