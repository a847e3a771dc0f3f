// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace hk::file_header {

// The first bytes of a store file as the engine lays them out, read before the
// engine is let near the file.
inline constexpr int kBytes = 100;
inline constexpr int kPageSizeOffset = 16;
inline constexpr int kChangeCounterOffset = 24;
inline constexpr int kPageCountOffset = 28;
inline constexpr int kUserVersionOffset = 60;
inline constexpr int kApplicationIdOffset = 68;
inline constexpr int kVersionValidForOffset = 92;

inline bool startsWithMagic(const QByteArray& bytes) {
    static const QByteArray kMagic("SQLite format 3\0", 16);
    return bytes.size() >= kBytes && bytes.left(16) == kMagic;
}

// The page size field: 1 stands for 65536.
inline int pageSizeOf(const QByteArray& bytes) {
    const int raw = qFromBigEndian<quint16>(bytes.constData() + kPageSizeOffset);
    return raw == 1 ? 65536 : raw;
}

inline quint32 be32(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

} // namespace hk::file_header
