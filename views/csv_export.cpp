// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/csv_export.h"

#include "controls/busy_cursor.h"
#include "store/data_set.h"
#include "values/failure.h"
#include "views/comma_text.h"
#include "views/replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hk {

std::unique_ptr<QFileDialog> makeSaveDialog1(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("テキストファイル(*.txt)"));
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

std::optional<QString> TextFileSaveDialog::chooseSaveFile() {
    const UsualCursorWhileAsking asking;
    const auto dialog = makeSaveDialog1(parent_);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().front();
}

FileDescriptorDevice::~FileDescriptorDevice() {
    close();
}

bool FileDescriptorDevice::create(const QString& path) {
    return openFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
}

bool FileDescriptorDevice::createNew(const QString& path, unsigned mode) {
    if (!openFile(path, O_WRONLY | O_CREAT | O_EXCL, 0))
        return false;
    // The creation mode passes through the umask; these are the permissions meant.
    // Where the file system keeps no modes, the file keeps what it was given.
    (void)::fchmod(fd_, static_cast<mode_t>(mode));
    return true;
}

bool FileDescriptorDevice::openFile(const QString& path, int flags, unsigned mode) {
    close();
    const QByteArray name = QFile::encodeName(path);
    do {
        fd_ = ::open(name.constData(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    error_ = 0;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FileDescriptorDevice::writeData(const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            return done > 0 ? done : -1;
        }
        done += n;
    }
    return done;
}

bool FileDescriptorDevice::finish() {
    if (fd_ < 0)
        return error_ == 0;
    // Devices and pipes cannot be synced (EINVAL): nothing is pending for them.
    if (::fsync(fd_) != 0 && errno != EINVAL && error_ == 0)
        error_ = errno;
    // The descriptor is gone after close() whatever it returns; never retry it.
    if (::close(fd_) != 0 && errno != EINTR && error_ == 0)
        error_ = errno;
    fd_ = -1;
    QIODevice::close();
    return error_ == 0;
}

void FileDescriptorDevice::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    QIODevice::close();
}

QString fileErrorMessage(int systemError) {
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ファイル名の指定が間違っています");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("オープンしたファイルが多すぎます");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return QStringLiteral("ファイルへのアクセスが拒否されました");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクがいっぱいです");
    default:
        return QStringLiteral("I/O エラー (%1)").arg(systemError);
    }
}

QString notRegularFileMessage(const QString& path) {
    return QStringLiteral("\"%1\" はパイプやデバイスなど、通常のファイルではないため書き出せません")
        .arg(path);
}

namespace {

void writeOrFail(QIODevice& out, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    if (out.write(bytes) == bytes.size())
        return;
    const auto* source = dynamic_cast<const SystemErrorSource*>(&out);
    throw Failure(fileErrorMessage(source && source->systemError() != 0 ? source->systemError() : EIO));
}

} // namespace

void writeHistoryCsv(DataSet& history, QIODevice& out) {
    // Lines are handed to the device in chunks; a chunk goes out before the data
    // set moves on, so a failure leaves it on a row being written.
    constexpr qsizetype kChunkChars = qsizetype{32} * 1024;
    QString chunk;
    chunk.reserve(kChunkChars + 1024);

    // The list over the history follows it once, to where the walk ends.
    const DataSet::MovesAnnouncedOnce walking(history);
    history.first();
    chunk += QString::fromUtf8(kHistoryCsvHeader);
    chunk += u"\r\n";
    QStringList values(history.fieldCount());
    while (history.currentRow() >= 0 && !history.isEof()) {
        for (int field = 0; field < values.size(); ++field)
            values[field] = history.displayText(history.currentRow(), field);
        appendCommaText(chunk, values);
        chunk += u"\r\n";
        if (chunk.size() >= kChunkChars) {
            writeOrFail(out, chunk);
            chunk.resize(0); // keeps the room reserved
        }
        history.next();
    }
    writeOrFail(out, chunk);
}

void exportHistoryCsv(SaveFileDialog& dialog, DataSet& history) {
    const std::optional<QString> chosen = dialog.chooseSaveFile();
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    // The dialog leaves the chosen folder as the current one (the report's project
    // file is looked up there).
    QDir::setCurrent(QFileInfo(path).absolutePath());
    exportHistoryCsvTo(path, history);
}

void exportHistoryCsvTo(const QString& path, DataSet& history) {
    ReplacingFile file;
    switch (file.open(path)) {
    case ReplacingFile::Outcome::Ready:
        break;
    case ReplacingFile::Outcome::NotRegular:
        throw Failure(notRegularFileMessage(path));
    case ReplacingFile::Outcome::SystemError:
        throw Failure(fileErrorMessage(file.systemError()));
    }
    writeHistoryCsv(history, file.device()); // a failure here leaves the chosen file as it was
    if (!file.commit())
        throw Failure(fileErrorMessage(file.systemError()));
}

} // namespace hk
