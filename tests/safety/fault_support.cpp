// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_support.h"

#include "store/sqlite_connection.h"
#include "store/store_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace hk::test {
namespace {

// Puts a store file and its folder into the states that the safety tests need, and reads them back
// for comparison. One group of functions turns a store, a file or a folder into plain values, so
// that a test can compare before and after. The two classes set up a failing disk for as long as
// an object lives: the constructor changes modes, user or mounts, and the destructor undoes this.
// SmallDisk keeps its mount options so that a later remount passes the same ones, and filling and
// releasing it share one filler file name.
constexpr uid_t kNobody = 65534;
const QString kFillerName = QStringLiteral(".filler");

// Works after the switch because seteuid changes only the effective user; the saved user id is
// still root's.
void restoreRoot() {
    if (::seteuid(0) != 0)
        std::abort(); // never go on as the wrong user
}

} // namespace

QString storeDump(const QString& storePath) {
    SqliteConnection connection(storePath, SqliteConnection::Mode::ReadOnly);
    QString dump;
    for (const char* table : {"kztorvan", "kztorvan:kzrecord", "kztorvan:gbasic", "kztorvan:gcount"}) {
        dump += QStringLiteral("[%1]\n").arg(QLatin1String(table));
        // The rowid is selected too, so a row that keeps its values but gets another number
        // changes the dump.
        SqliteStatement rows(
            connection,
            QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(QLatin1String(table)));
        while (rows.step()) {
            // The storage class stands before each value, so the integer 1 and the text '1' give
            // different dumps.
            for (int column = 0; column < rows.columnCount(); ++column)
                dump += QStringLiteral("%1:%2|")
                            .arg(static_cast<int>(rows.columnStorageClass(column)))
                            .arg(rows.columnText(column));
            dump += u'\n';
        }
    }
    return dump;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void makeNewerVersion(const QString& storePath) {
    // The temporary connection closes at the end of this statement, so no handle on the store
    // outlives the call.
    SqliteConnection(storePath).execute(QStringLiteral("PRAGMA user_version = %1").arg(kStoreVersion + 1));
}

WriteProtected::WriteProtected(const QString& filePath, Part part) : filePath_(filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // FileAndFolder sets both flags, since each one excludes only the opposite single part.
    const bool file = part != Part::Folder;
    const bool inFolder = part != Part::File;
    // The modes are set before the switch, because nobody could not change files that root owns.
    // The owner's write bit may stay: it does not apply to nobody.
    if (::geteuid() == 0) {
        // "nobody" may read and enter; it may write only what stays writable.
        QFile::setPermissions(folder, readable | enterable | (inFolder ? QFile::WriteOwner : writable));
        QFile::setPermissions(filePath, readable | (file ? QFile::WriteOwner : writable));
        if (::seteuid(kNobody) != 0)
            throw std::runtime_error("cannot become nobody");
        switchedUser_ = true;
    } else {
        QFile::setPermissions(folder, readable | enterable | (inFolder ? QFile::Permissions() : writable));
        QFile::setPermissions(filePath, readable | (file ? QFile::Permissions() : writable));
    }
}

WriteProtected::~WriteProtected() {
    // Root comes back first; without it the mode changes below would be refused.
    if (switchedUser_)
        restoreRoot();
    const QString folder = QFileInfo(filePath_).absolutePath();
    // The modes become 0700 and 0600, whatever they were before the constructor ran.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(filePath_, QFile::ReadOwner | QFile::WriteOwner);
}

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : folder_(folder) {
    // The folder's files, kept while the tmpfs is mounted over them.
    std::vector<std::pair<QString, QByteArray>> kept;
    // Read before mounting, which hides these files. Subfolders are not copied.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        kept.emplace_back(name, fileBytes(QDir(folder).filePath(name)));
    options_ = "size=" + QByteArray::number(bytes) + ",mode=0700";
    // On failure mounted_ stays false, the folder is untouched and the destructor has nothing to
    // unmount.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options_.constData()) != 0)
        return;
    mounted_ = true;
    for (const auto& [name, content] : kept) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("cannot copy onto the small disk");
    }
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH takes the mount away even while files on it are open. The folder then shows its
    // old files again, without what was written to the tmpfs.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallDisk::fill() {
    const QByteArray path = QFile::encodeName(QDir(folder_).filePath(kFillerName));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create the filler");
    const std::vector<char> block(4096, 'x');
    ssize_t n = 0;
    // A short write still counts as progress, so the loop goes on until a write gets nothing in.
    do {
        n = ::write(fd, block.data(), block.size());
    } while (n > 0);
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error != ENOSPC)
        throw std::runtime_error("the filler stopped before the disk was full");
}

void SmallDisk::release() {
    QFile::remove(QDir(folder_).filePath(kFillerName));
}

bool SmallDisk::setReadOnly(bool readOnly) {
    // MS_REMOUNT changes the mount in place, so the files on it stay.
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", flags, options_.constData()) ==
           0;
}

} // namespace hk::test
