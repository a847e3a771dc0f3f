// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the diary lives.
//
//   portable:  the program's folder holds kztorvan.nx1 (the build tree, a copied
//              folder, a stick): that store is used.
//   installed: otherwise $XDG_DATA_HOME/hokomichi (~/.local/share/hokomichi),
//              made on the first start and seeded from the installed template;
//              nothing under the install prefix is written.
//
// Entry point:
//   const StorePlaces places = StorePlaces::ofProgram(programFolder, environment);
//   database.setAliasPath(chooseStoreFolder(places));

#include "values/lock_wait.h"

#include <QProcessEnvironment>
#include <QString>

namespace hk {

struct StorePlaces {
    QString programFolder; // a store here makes the program portable
    QString shareFolder;   // the installed program's read-only files ("" for none)
    QString diaryFolder;   // the user's own folder for an installed program ("" for none)
    LockWait lockWait;     // how the store waits for another program's lock; tests shorten it

    // Only the given folder: tests and tools open their own store there.
    static StorePlaces portable(const QString& folder);
    // The share folder at its place relative to the program
    // (../share/hokomichi-program from bin/), the diary folder after the XDG base
    // directory rules.
    static StorePlaces ofProgram(const QString& programFolder, const QProcessEnvironment& environment);
    // A diary folder of the user's choice in place of both the program's and the
    // XDG one; a new diary there is seeded from the installed template.
    StorePlaces withDiaryFolder(const QString& folder) const;

    // The supplied store that new diaries are copied from. It lies in a folder of
    // its own, so that an install whose share folder is the diary folder (prefix
    // ~/.local) never replaces a diary.
    QString templateStore() const;
};

// $XDG_DATA_HOME/hokomichi, or $HOME/.local/share/hokomichi when that is unset,
// empty or relative; "" when there is no usable home either.
QString diaryFolderOf(const QProcessEnvironment& environment);

// The folder whose kztorvan.nx1 the program opens or would make, without making
// anything: the program's folder when it holds one, else the diary folder, else
// (no diary folder) the program's folder.
QString storeFolderOf(const StorePlaces& places);
// kztorvan.nx1 in that folder.
QString storeFileOf(const StorePlaces& places);

// The folder whose kztorvan.nx1 the program opens:
//   - the program's folder when it holds one;
//   - else the diary folder when it holds one;
//   - else, when the template exists, the diary folder, made (mode 0700) and given
//     a copy of the template: written under a temporary name, synced and renamed,
//     so that a crash leaves either no store or a whole one;
//   - else the program's folder, whose missing store start-up then names.
// Fails (hk::Failure naming the folder or file) when the diary cannot be made.
QString chooseStoreFolder(const StorePlaces& places);

} // namespace hk
