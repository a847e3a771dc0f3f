// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store_writability.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace hk {

WriteObstacle writeObstacleOf(const QString& storePath) {
    const QByteArray folder = QFile::encodeName(QFileInfo(storePath).absolutePath());
    struct statvfs disk {};
    const bool diskKnown = ::statvfs(folder.constData(), &disk) == 0;
    if (diskKnown && (disk.f_flag & ST_RDONLY) != 0)
        return WriteObstacle::ReadOnlyMount;

    // Opening for writing changes nothing; the file modes decide, for root as well
    // as for anyone else, exactly as they will for the engine.
    const int fd = ::open(QFile::encodeName(storePath).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EROFS)
            return WriteObstacle::ReadOnlyMount;
        if (errno == EACCES || errno == EPERM)
            return WriteObstacle::ReadOnlyFile;
    } else {
        ::close(fd);
    }
    if (::euidaccess(folder.constData(), W_OK | X_OK) != 0)
        return errno == EROFS ? WriteObstacle::ReadOnlyMount : WriteObstacle::ReadOnlyFolder;
    // Root may use the blocks kept back for it; anyone else only the available ones.
    if (diskKnown && (::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) == 0)
        return WriteObstacle::FullDisk;
    return WriteObstacle::None;
}

QString readOnlyRunMessage(const QString& storePath, WriteObstacle obstacle) {
    QString cause;
    switch (obstacle) {
    case WriteObstacle::ReadOnlyFile:
        cause = QStringLiteral("ファイルが読み取り専用です");
        break;
    case WriteObstacle::ReadOnlyFolder:
        cause = QStringLiteral("ファイルのあるフォルダに書き込めません");
        break;
    case WriteObstacle::ReadOnlyMount:
        cause = QStringLiteral("ファイルのあるドライブが読み取り専用です");
        break;
    case WriteObstacle::FullDisk:
        cause = QStringLiteral("ディスクがいっぱいです");
        break;
    case WriteObstacle::None:
        break;
    }
    return QStringLiteral("データファイル \"%1\" に書き込めません (%2)。記録を見ることはできますが、"
                          "歩行データとプロフィールの登録はできません。このたびの起動も記録されません")
        .arg(storePath, cause);
}

} // namespace hk
