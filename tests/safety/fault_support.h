// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hk::test {

// Every row of the four tables, in their own order, as one text: two dumps are
// equal exactly when nothing stored was lost or changed.
QString storeDump(const QString& storePath);
// The file's bytes; empty for a missing file.
QByteArray fileBytes(const QString& path);
// The names in a folder, hidden ones included, sorted.
QStringList folderEntries(const QString& folder);
// The store as a later program would leave it: a user_version above this one's.
void makeNewerVersion(const QString& storePath);

// A file, its folder or both cannot be written by this process while the object
// lives. As root (whom file modes do not stop) the process takes the effective
// user "nobody"; otherwise the file or folder loses its write permission.
class WriteProtected {
public:
    enum class Part { FileAndFolder, File, Folder };
    explicit WriteProtected(const QString& filePath, Part part = Part::FileAndFolder);
    ~WriteProtected();
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

private:
    QString filePath_;
    bool switchedUser_ = false;
};

// A small tmpfs mounted over a folder, keeping what the folder held, which can be
// filled to the last byte. Mounting needs root and a kernel that allows it:
// check mounted().
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Writes a filler file until the disk refuses more.
    void fill();
    // Removes the filler.
    void release();
    // Mounted again read-only, or writable again.
    bool setReadOnly(bool readOnly);

private:
    QString folder_;
    QByteArray options_;
    bool mounted_ = false;
};

} // namespace hk::test
