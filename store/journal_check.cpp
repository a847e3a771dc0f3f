// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/journal_check.h"

#include "store/file_header.h"
#include "store/file_sync.h"
#include "store/sqlite_connection.h"
#include "store/store_backup.h"
#include "store/store_check.h"
#include "values/clock.h"
#include "values/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace hk {
namespace {

using namespace file_header;

// The rollback journal (the engine's file format): a header padded to a sector,
//   0 magic (8 bytes)   8 page records in this segment, 0xFFFFFFFF for "to the end"
//  12 checksum nonce   16 pages of the store when the write began
//  20 sector size      24 page size
// then records of a page number, the page's content before the write, and a checksum:
// the nonce plus every 200th byte of the content from the end. A new header starts at
// the next sector boundary after each sync. The magic is written only once the
// segment's records are on the disk; until then it is zero, and those records only
// show what the store's pages still hold.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr int kJournalHeaderBytes = 28;
constexpr quint32 kToTheEnd = 0xFFFFFFFF;

// The engine's locks: a pending byte, a reserved byte and a range of shared bytes
// from 1 GiB on. Any lock there from another process means a live transaction.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kLockRangeBytes = 512;

bool isPowerOfTwoIn(quint32 value, quint32 low, quint32 high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

bool isOurHeader(const QByteArray& page) {
    return startsWithMagic(page) &&
           static_cast<qint32>(be32(page, kApplicationIdOffset)) == kStoreApplicationId;
}

struct PageRecord {
    quint32 page = 0;
    QByteArray content;
};

struct ParsedJournal {
    bool readable = false;
    QString fault;
    quint32 pageSize = 0;
    quint32 pagesAtStart = 0;
    std::vector<PageRecord> rolledBack; // what the engine would write back
    std::vector<PageRecord> unsynced;   // journaled, never synced: still in the store as is
};

quint32 checksumOf(const QByteArray& content, quint32 nonce) {
    quint32 sum = nonce;
    for (qsizetype at = content.size() - 200; at >= 0; at -= 200)
        sum += static_cast<unsigned char>(content[at]);
    return sum;
}

ParsedJournal parseJournal(const QByteArray& journal) {
    ParsedJournal parsed;
    qsizetype header = 0;
    for (bool first = true;; first = false) {
        if (header + kJournalHeaderBytes > journal.size())
            break;
        const bool synced = std::memcmp(journal.constData() + header, kJournalMagic, 8) == 0;
        if (!synced && first) {
            parsed.fault = QStringLiteral("ジャーナルの見出しが読めません");
            return parsed;
        }
        if (!synced && journal.mid(header, 12) != QByteArray(12, '\0'))
            break; // no further segment
        const quint32 records = be32(journal, header + 8);
        const quint32 nonce = be32(journal, header + 12);
        const quint32 sector = be32(journal, header + 20);
        const quint32 pageSize = be32(journal, header + 24);
        if (!isPowerOfTwoIn(pageSize, 512, 65536) || !isPowerOfTwoIn(sector, 32, 65536) ||
            (!first && pageSize != parsed.pageSize)) {
            if (first) {
                parsed.fault = QStringLiteral("ジャーナルの見出しが正しくありません");
                return parsed;
            }
            break;
        }
        if (first) {
            parsed.pageSize = pageSize;
            parsed.pagesAtStart = be32(journal, header + 16);
        }
        const qsizetype recordBytes = qsizetype{pageSize} + 8;
        qsizetype at = header + sector;
        const qsizetype count =
            !synced || records == kToTheEnd ? (journal.size() - at) / recordBytes : qsizetype{records};
        qsizetype read = 0;
        for (; read < count && at + recordBytes <= journal.size(); ++read, at += recordBytes) {
            PageRecord record{be32(journal, at), journal.mid(at + 4, pageSize)};
            // The engine stops at the first record that does not check.
            if (record.page == 0 || checksumOf(record.content, nonce) != be32(journal, at + 4 + pageSize))
                break;
            (synced ? parsed.rolledBack : parsed.unsynced).push_back(std::move(record));
        }
        if (!synced || read < count || records == kToTheEnd || records == 0)
            break;
        header = (at + sector - 1) / sector * sector;
    }
    parsed.readable = true;
    return parsed;
}

bool lockedByAnotherProcess(const QString& storePath) {
    const int fd = ::open(QFile::encodeName(storePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kPendingByte;
    probe.l_len = kLockRangeBytes;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

QByteArray readPage(QFile& store, quint32 page, quint32 pageSize) {
    if (!store.seek(qint64{page - 1} * pageSize))
        return QByteArray();
    return store.read(pageSize);
}

JournalReading foreign(const QString& reason) {
    return {JournalVerdict::Foreign, reason};
}

JournalReading judge(const ParsedJournal& journal, QFile& store) {
    if (!journal.readable)
        return foreign(journal.fault);
    const QByteArray header = readPage(store, 1, kBytes);
    if (static_cast<quint32>(pageSizeOf(header)) != journal.pageSize)
        return foreign(QStringLiteral("ページの大きさが違います"));
    const QByteArray page1 = readPage(store, 1, journal.pageSize);

    // Pages journaled but never synced cannot have been written yet.
    for (const PageRecord& record : journal.unsynced) {
        if (readPage(store, record.page, journal.pageSize) != record.content)
            return foreign(QStringLiteral("ページ %1 の内容が違います").arg(record.page));
    }
    const auto saved1 = std::find_if(journal.rolledBack.begin(), journal.rolledBack.end(),
                                     [](const PageRecord& record) { return record.page == 1; });
    if (saved1 != journal.rolledBack.end()) {
        // The engine writes page 1 only with its change counter one past the saved
        // copy's, so the store holds either that copy or its direct successor.
        if (!isOurHeader(saved1->content))
            return foreign(QStringLiteral("ジャーナルは別のファイルのものです"));
        if (page1 == saved1->content)
            return {JournalVerdict::Belongs, QString()};
        const quint32 counter = be32(page1, kChangeCounterOffset);
        if (counter == be32(saved1->content, kChangeCounterOffset) + 1 &&
            be32(page1, kVersionValidForOffset) == counter)
            return {JournalVerdict::Belongs, QString()};
        return foreign(QStringLiteral("変更回数が合いません"));
    }
    // Page 1 not yet journaled: the store's page 1 is as the write found it and must
    // give the size the journal started from.
    const bool sizeValid = be32(page1, kVersionValidForOffset) == be32(page1, kChangeCounterOffset);
    if (!sizeValid || be32(page1, kPageCountOffset) != journal.pagesAtStart)
        return foreign(QStringLiteral("ページ数が合いません"));
    return {JournalVerdict::Belongs, QString()};
}

} // namespace

QString journalPathOf(const QString& storePath) {
    return storePath + QStringLiteral("-journal");
}

QString freeCrashPairPath(const QString& storePath, DateTime now) {
    const QFileInfo store(storePath);
    const CalendarDate date = decodeDate(now);
    const TimeOfDay time = decodeTime(now);
    const QString stamp = QStringLiteral("%1%2%3-%4%5%6")
                              .arg(date.year, 4, 10, QChar(u'0'))
                              .arg(date.month, 2, 10, QChar(u'0'))
                              .arg(date.day, 2, 10, QChar(u'0'))
                              .arg(time.hour, 2, 10, QChar(u'0'))
                              .arg(time.minute, 2, 10, QChar(u'0'))
                              .arg(time.second, 2, 10, QChar(u'0'));
    const QDir folder(backupFolderOf(storePath));
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1-%2-crash%3.%4")
                                 .arg(store.completeBaseName(), stamp,
                                      n == 1 ? QString() : QStringLiteral("-%1").arg(n), store.suffix());
        QString path = folder.filePath(name);
        if (!folder.exists(name) && !folder.exists(name + QStringLiteral("-journal")) &&
            !folder.exists(name + QStringLiteral("-journal.unmatched")))
            return path;
    }
}

JournalReading readJournal(const QString& storePath) {
    QFile journalFile(journalPathOf(storePath));
    if (!journalFile.open(QIODevice::ReadOnly))
        return {};
    const QByteArray journal = journalFile.readAll();
    // Empty, or its first segment never synced: the engine does not roll it back.
    if (journal.isEmpty() || journal[0] == '\0')
        return {};
    QFile store(storePath);
    if (!store.open(QIODevice::ReadOnly) || !isOurHeader(store.read(kBytes)))
        return {}; // the store check refuses it, both files untouched
    if (lockedByAnotherProcess(storePath))
        return {};
    return judge(parseJournal(journal), store);
}

namespace {

// Copies of the store (and of the journal beside one of them) in backup/, where the
// engine may roll the journal back without touching the user's files.
QString scratchOf(const QString& storePath, const QString& purpose) {
    const QFileInfo store(storePath);
    return QDir(backupFolderOf(storePath))
        .filePath(QStringLiteral("%1-%2.%3%4")
                      .arg(store.completeBaseName(), purpose, store.suffix(), kPartialSuffix));
}

void removeScratch(const QString& scratch) {
    QFile::remove(scratch + QStringLiteral("-journal"));
    QFile::remove(scratch);
}

// What the store would be after the engine rolled the journal back, checked whole.
std::optional<QString> rollbackFault(const QString& storePath) {
    const QString scratch = scratchOf(storePath, QStringLiteral("rollback"));
    removeScratch(scratch);
    std::optional<QString> fault;
    if (!QDir().mkpath(backupFolderOf(storePath)) || !QFile::copy(storePath, scratch) ||
        !QFile::copy(journalPathOf(storePath), scratch + QStringLiteral("-journal"))) {
        removeScratch(scratch);
        throw Failure(QStringLiteral("\"%1\" に写しを作れません").arg(scratch));
    }
    try {
        SqliteConnection copy(scratch);
        fault = contentFault(copy);
    } catch (const StoreBusy&) {
        removeScratch(scratch);
        throw;
    } catch (const Failure& failure) {
        fault = QStringLiteral("を読めません: ") + failure.reason();
    }
    removeScratch(scratch);
    return fault;
}

// The store as it lies, the journal left out, checked whole: a copy, so that the
// engine never opens the store itself past its journal.
std::optional<QString> asItLiesFault(const QString& storePath) {
    const QString scratch = scratchOf(storePath, QStringLiteral("as-it-lies"));
    removeScratch(scratch);
    if (!QDir().mkpath(backupFolderOf(storePath)) || !QFile::copy(storePath, scratch)) {
        removeScratch(scratch);
        throw Failure(QStringLiteral("\"%1\" に写しを作れません").arg(scratch));
    }
    std::optional<QString> fault;
    try {
        SqliteConnection copy(scratch, SqliteConnection::Mode::ReadOnly);
        fault = contentFault(copy);
    } catch (const Failure& failure) {
        fault = QStringLiteral("を読めません: ") + failure.reason();
    }
    removeScratch(scratch);
    return fault;
}

// A pair of an earlier start that already holds these very files: a store left
// unsettled is copied once, not at every start.
bool pairAlreadyKept(const QString& storePath) {
    const QFileInfo store(storePath);
    const QDir folder(backupFolderOf(storePath));
    const QString journal = journalPathOf(storePath);
    for (const QString& name : folder.entryList(
             {QStringLiteral("%1-*-crash*.%2").arg(store.completeBaseName(), store.suffix())}, QDir::Files)) {
        const QString pair = folder.filePath(name);
        if (sameBytes(pair + QStringLiteral("-journal"), journal) && sameBytes(pair, storePath))
            return true;
    }
    return false;
}

} // namespace

JournalSettlement settleJournal(const QString& storePath, const Clock& clock) {
    const JournalReading reading = readJournal(storePath);
    if (reading.verdict == JournalVerdict::None)
        return {};
    const QString journal = journalPathOf(storePath);
    const QString folder = backupFolderOf(storePath);

    // The format is the first filter: a journal that could not be the store's is
    // never played back.
    std::optional<QString> rolledBack = reading.verdict == JournalVerdict::Belongs
                                            ? rollbackFault(storePath)
                                            : std::optional<QString>(reading.reason);
    const std::optional<QString> asItLies = rolledBack ? asItLiesFault(storePath) : std::nullopt;
    JournalSettlement settlement;
    settlement.step = !rolledBack ? JournalSettlement::Step::RollBack
                      : !asItLies ? JournalSettlement::Step::SetAside
                                  : JournalSettlement::Step::NeitherWhole;

    const bool keepPair =
        settlement.step != JournalSettlement::Step::NeitherWhole || !pairAlreadyKept(storePath);
    const QString pair = freeCrashPairPath(storePath, clock.now());
    QString notKept;
    if (keepPair) {
        try {
            if (!QDir().mkpath(folder))
                throw Failure(QStringLiteral("フォルダ \"%1\" を作れません").arg(folder));
            // The store's copy last: a pair whose store is there is whole.
            if (settlement.step != JournalSettlement::Step::SetAside)
                copySynced(journal, pair + QStringLiteral("-journal"));
            copySynced(storePath, pair);
        } catch (const Failure& failure) {
            notKept = failure.message();
        }
    }
    switch (settlement.step) {
    case JournalSettlement::Step::RollBack:
        if (!notKept.isEmpty())
            settlement.notice =
                QStringLiteral(
                    "書き込みの途中で止まったデータファイル \"%1\" を元に戻す前の写しを残せませんでした: %2")
                    .arg(storePath, notKept);
        break;
    case JournalSettlement::Step::SetAside: {
        const QString aside = pair + QStringLiteral("-journal.unmatched");
        try {
            renameSynced(journal, aside);
        } catch (const Failure& failure) {
            throw Failure(QStringLiteral("データファイル \"%1\" の横にあるジャーナル \"%2\" を移せません: %3")
                              .arg(storePath, journal, failure.message()));
        }
        const QString why =
            reading.verdict == JournalVerdict::Foreign
                ? QStringLiteral("このデータファイルのものではありません (%1)").arg(*rolledBack)
                : QStringLiteral("このデータファイルのものではありません (戻すとデータファイル%1)")
                      .arg(*rolledBack);
        settlement.notice =
            QStringLiteral("データファイル \"%1\" の横にあったジャーナル \"%2\" は、%3。ジャーナルは使わずに "
                           "\"%4\" へ移し、データファイルはそのまま開きます")
                .arg(storePath, journal, why, aside);
        break;
    }
    case JournalSettlement::Step::NeitherWhole:
        settlement.notice =
            QStringLiteral(
                "データファイル \"%1\" は書き込みの途中で止まっています。横のジャーナル \"%2\" で"
                "元に戻しても、そのままでも、データファイルは壊れています (戻すと%3。そのままでは%4)。"
                "このたびは何も書き込まず、記録を見ることだけができます。%5")
                .arg(storePath, journal, *rolledBack, *asItLies,
                     notKept.isEmpty() ? QString()
                                       : QStringLiteral("(写しを残せませんでした: %1) ").arg(notKept)) +
            restoreAdvice(storePath);
        break;
    case JournalSettlement::Step::Nothing:
        break;
    }
    return settlement;
}

void rollBackJournal(const QString& storePath, const LockWait& wait) {
    try {
        SqliteConnection store(storePath, SqliteConnection::Mode::ReadWrite, wait);
        SqliteStatement read(store, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        read.step();
    } catch (const StoreBusy&) {
        throw;
    } catch (const Failure& failure) {
        throw Failure(storeMessage(storePath, QStringLiteral("を元に戻せません: ") + failure.reason()));
    }
}

bool isJournalScratchName(const QString& fileName) {
    return fileName.endsWith(kPartialSuffix + QStringLiteral("-journal"));
}

} // namespace hk
