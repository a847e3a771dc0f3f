// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line: option names in English, help and messages in
// Japanese like the window. Parsed before any application object exists, so
// that --help and --version need no display and touch no file.
//
//   const ParsedCommandLine parsed = parseCommandLine(arguments);
//   if (parsed.error) { print *parsed.error; return kExitUsage; }

#include <QString>
#include <QStringList>
#include <optional>

namespace hk {

// The exit statuses the man page lists.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;     // the diary, a backup or the file would not do
inline constexpr int kExitUsage = 2;      // a bad option, a missing or bad argument
inline constexpr int kExitDiaryInUse = 3; // a running ホコミチ holds the diary

struct CommandLine {
    enum class Action { Window, Help, Version, Check, Backups, Restore, ExportCsv };
    Action action = Action::Window;
    QString diaryFolder; // --diary; empty for the usual place
    int restoreDay = 0;  // --restore, as YYYYMMDD
    QString csvFile;     // --export-csv
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::optional<QString> error; // the message for a bad command line
};

// arguments[0] is the program's name, as in main's argv.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

QString helpText();
QString versionText();

// YYYY-MM-DD, YYYY/MM/DD or YYYYMMDD as YYYYMMDD; none for anything else or a day
// that does not exist.
std::optional<int> dayOfDateText(const QString& text);

} // namespace hk
