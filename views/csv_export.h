// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// CSV export of the walk history (the history page's button Button11).
//
// Entry points:
//   TextFileSaveDialog dialog(window);
//   exportHistoryCsv(dialog, history);   // the whole click: ask, create, write, close
//   writeHistoryCsv(history, device);    // the header and one line per history row
// Failures are thrown as hk::Failure carrying the error box's message.

#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace hk {

class DataSet;

// clang-format off
inline constexpr const char* kHistoryCsvHeader =
    "挑戦回数,歩行日(年/月/日),歩行日の整数値,曜日,歩行年月(月-年),歩数(歩),1日の目標歩数(歩),目標達成率(%),歩幅(cm),歩行距離(km),身長(cm),体重(kg),BMI(%),体脂肪率(%),年令(才),メモ,記録日時(年/月/日 時:分)";
// clang-format on

// Asks for the file to write; nothing when the user cancels.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    virtual std::optional<QString> chooseSaveFile() = 0;
};

// SaveDialog1: one filter "テキストファイル(*.txt)", default suffix "txt", an existing
// file replaced without a question, resizable.
class TextFileSaveDialog final : public SaveFileDialog {
public:
    explicit TextFileSaveDialog(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<QString> chooseSaveFile() override;

private:
    QWidget* parent_;
};
std::unique_ptr<QFileDialog> makeSaveDialog1(QWidget* parent);

// A device that can tell the system's error code of its last failure.
class SystemErrorSource {
public:
    virtual ~SystemErrorSource() = default;
    virtual int systemError() const = 0;
};

// A file written straight through a descriptor, remembering errno (QFile hides it).
class FileDescriptorDevice final : public QIODevice, public SystemErrorSource {
    Q_OBJECT
public:
    FileDescriptorDevice() = default;
    ~FileDescriptorDevice() override;

    // Creates the file, or empties it when it exists.
    bool create(const QString& path);
    // Creates a file that does not exist yet (EEXIST when it does), with these permissions.
    bool createNew(const QString& path, unsigned mode);
    // Flushes the file to the disk and closes it, so that no late write error
    // goes unseen.
    bool finish();
    void close() override;
    int systemError() const override { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool openFile(const QString& path, int flags, unsigned mode);

    int fd_ = -1;
    int error_ = 0;
};

// The error box's message for a system error code (errno).
QString fileErrorMessage(int systemError);
// The error box's message for a chosen name that is a pipe, a socket or a device.
QString notRegularFileMessage(const QString& path);

// The header, then from the first row until the data set is past its last row
// one line of all the row's field texts in field order; CRLF after every line.
// A failing write throws with the device's message; what was written stays.
void writeHistoryCsv(DataSet& history, QIODevice& out);

// Writes the history into path as writeHistoryCsv does; the file is replaced
// only by a complete export, and a pipe, socket or device is refused.
void exportHistoryCsvTo(const QString& path, DataSet& history);

// Button11Click: asks for the file, which becomes the current folder's, then
// exportHistoryCsvTo.
void exportHistoryCsv(SaveFileDialog& dialog, DataSet& history);

} // namespace hk
