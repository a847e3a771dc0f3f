// SPDX-License-Identifier: GPL-3.0-or-later
// Another program holding a lock on a store, as a shell or a backup tool would:
//   lock_holder <store> read|exclusive
// Says "held" once the lock is held, lets go at the first line on standard input and
// says "released".

#include "store/sqlite_connection.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store> read|exclusive\n", argv[0]);
        return 2;
    }
    try {
        hk::SqliteConnection connection(QString::fromLocal8Bit(argv[1]));
        std::unique_ptr<hk::SqliteStatement> reading;
        if (std::string(argv[2]) == "exclusive") {
            connection.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        } else {
            // A read transaction keeps its shared lock until it ends.
            connection.execute(QStringLiteral("BEGIN"));
            reading = std::make_unique<hk::SqliteStatement>(
                connection, QStringLiteral(R"(SELECT count(*) FROM "kztorvan:gcount")"));
            reading->step();
        }
        std::printf("held\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        reading.reset();
        connection.execute(QStringLiteral("COMMIT"));
        std::printf("released\n");
        std::fflush(stdout);
    } catch (const hk::Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
