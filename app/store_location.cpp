// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/store_location.h"

#include "store/file_sync.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef HK_SHARE_FROM_PROGRAM
#error "HK_SHARE_FROM_PROGRAM: the share folder relative to the program's folder"
#endif

namespace hk {
namespace {

// The root table's file (Database::storePath).
const QString kStoreFile = QStringLiteral("kztorvan.nx1");

QString quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// strerror answers in the locale's encoding, hence fromLocal8Bit.
QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The XDG rules: a path that is not absolute is ignored.
QString absoluteOrEmpty(const QString& path) {
    return !path.isEmpty() && QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// Each missing level is made private to the user, as the XDG rules ask.
void makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return;
    const QString parent = QFileInfo(folder).absolutePath();
    // The root is its own parent, which ends the recursion. With only /home/u present,
    // /home/u/.local/share is made as .local first, then share.
    if (parent != folder)
        makeFolder(parent);
    // The mode goes to mkdir itself, so the folder is at no moment open to other users.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
        return;
    // Saved at once, because the isDir check below may change errno.
    const int error = errno;
    if (error != EEXIST || !QFileInfo(folder).isDir()) // made meanwhile by another start, or not a folder
        throw Failure(
            QStringLiteral("データフォルダ %1 を作れません: %2").arg(quoted(folder), systemErrorText(error)));
}

// Never over an existing store: a second program starting at the same moment may
// already have seeded it and be writing to it. 0 once renamed, EEXIST when the
// store is there, else the system's error.
int renameIfAbsent(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two mean that the flag is not supported here; EEXIST and other errors go to the caller
    // as they are.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a hard link fails on an existing name too.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

// Copies the template into a temporary file beside the store, syncs it and renames it into place.
// The partial lies in the same folder because a rename cannot cross file systems. When a step
// throws, QTemporaryFile removes the partial.
void seedDiary(const QString& templateStore, const QString& diaryFolder) {
    const QString store = QDir(diaryFolder).filePath(kStoreFile);
    const auto failed = [&](const QString& why) {
        return Failure(QStringLiteral("データファイル %1 を %2 から作れません: %3")
                           .arg(quoted(store), quoted(templateStore), why));
    };
    makeFolder(diaryFolder);
    QFile source(templateStore);
    if (!source.open(QIODevice::ReadOnly))
        throw failed(source.errorString());
    // readAll returns what it could read even after an error, so the error state is checked
    // separately.
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw failed(source.errorString());

    QTemporaryFile partial(QDir(diaryFolder).filePath(kStoreFile + QStringLiteral(".XXXXXX.partial")));
    if (!partial.open())
        throw failed(partial.errorString());
    // Held until the rename: a start-up that finds the partial unlocked removes it.
    ::flock(partial.handle(), LOCK_EX);
    // flush hands Qt's buffer to the system; without it the fsync below would miss bytes still
    // held in the program.
    if (partial.write(content) != content.size() || !partial.flush())
        throw failed(partial.errorString());
    // The content has to reach the disk before the store's name does, or a crash could leave that
    // name on an incomplete file.
    if (::fsync(partial.handle()) != 0)
        throw failed(systemErrorText(errno));
    const int renamed = renameIfAbsent(partial.fileName(), store);
    partial.close();
    // Once renamed, there is no partial left to remove. On EEXIST auto-removal stays on: this copy
    // goes, and the store that the other start made is used without an error.
    if (renamed == 0)
        partial.setAutoRemove(false);
    else if (renamed != EEXIST)
        throw failed(systemErrorText(renamed));
    // The file's own fsync does not cover its new entry in the folder.
    syncFolder(diaryFolder);
}

} // namespace

// With the share and diary folders empty, storeFolderOf can only answer this folder, and
// chooseStoreFolder seeds nothing.
StorePlaces StorePlaces::portable(const QString& folder) {
    StorePlaces places;
    places.programFolder = folder;
    return places;
}

StorePlaces StorePlaces::ofProgram(const QString& programFolder, const QProcessEnvironment& environment) {
    const QString share =
        QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(HK_SHARE_FROM_PROGRAM)));
    StorePlaces places;
    places.programFolder = programFolder;
    places.shareFolder = share;
    places.diaryFolder = diaryFolderOf(environment);
    return places;
}

// Both folders get the same path, so storeFolderOf answers it with or without a store there, and
// chooseStoreFolder still takes it for a diary folder it may seed. A relative path counts from the
// current directory; the share folder and lockWait are kept.
StorePlaces StorePlaces::withDiaryFolder(const QString& folder) const {
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    StorePlaces chosen = *this;
    chosen.programFolder = absolute;
    chosen.diaryFolder = absolute;
    return chosen;
}

QString StorePlaces::templateStore() const {
    return shareFolder.isEmpty() ? QString()
                                 : QDir(shareFolder).filePath(QStringLiteral("template/") + kStoreFile);
}

QString diaryFolderOf(const QProcessEnvironment& environment) {
    QString data = absoluteOrEmpty(environment.value(QStringLiteral("XDG_DATA_HOME")));
    // XDG_DATA_HOME=data is relative and counts as unset; HOME=/home/u then gives
    // /home/u/.local/share/hokomichi.
    if (data.isEmpty()) {
        const QString home = absoluteOrEmpty(environment.value(QStringLiteral("HOME")));
        if (home.isEmpty())
            return QString();
        data = QDir(home).filePath(QStringLiteral(".local/share"));
    }
    return QDir(data).filePath(QStringLiteral("hokomichi"));
}

namespace {

bool holdsStore(const QString& folder) {
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(kStoreFile));
}

} // namespace

QString storeFolderOf(const StorePlaces& places) {
    // A store in the program's folder wins even when the diary folder holds one too.
    if (holdsStore(places.programFolder) || places.diaryFolder.isEmpty())
        return places.programFolder;
    return places.diaryFolder;
}

QString storeFileOf(const StorePlaces& places) {
    return QDir(storeFolderOf(places)).filePath(kStoreFile);
}

QString chooseStoreFolder(const StorePlaces& places) {
    QString folder = storeFolderOf(places);
    // Without a store, only the diary folder goes on to be seeded; the program's folder is
    // returned as it is.
    if (holdsStore(folder) || folder != places.diaryFolder)
        return folder;
    const QString templateStore = places.templateStore();
    if (templateStore.isEmpty() || !QFileInfo(templateStore).isFile())
        return places.programFolder;
    seedDiary(templateStore, places.diaryFolder);
    return places.diaryFolder;
}

} // namespace hk
