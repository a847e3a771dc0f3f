// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the command line does to a diary without opening the window: check it,
// list its backups, restore one, export the history as CSV. Each needs only a
// QCoreApplication (no display) and none makes or seeds a diary.
//
//   const CommandResult result = runDiaryCommand(commandLine, places, clock);
//   print result.out and result.err; return result.status;

#include "app/command_line.h"
#include "app/store_location.h"

#include <QString>

namespace hk {

class Clock;

struct CommandResult {
    int status = kExitDone;
    QString out; // for stdout
    QString err; // for stderr
};

// For the actions Check, Backups, Restore and ExportCsv, on the store that
// places lead to (storeFolderOf).
CommandResult runDiaryCommand(const CommandLine& commandLine, const StorePlaces& places, const Clock& clock);

} // namespace hk
