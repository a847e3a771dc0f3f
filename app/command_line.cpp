// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "values/date_time.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <array>

namespace hk {
namespace {

// Turns the program's arguments into either one action with its values or one Japanese error text.
// parseCommandLine lets the parser judge the syntax first, then lets help and version win, then
// refuses stray arguments, a second action and empty values, and last reads the restore date
// through dayOfDateText. The first problem found ends the parse, and usageError puts the program's
// name before it and a pointer to --help after it. With no action option the default action, the
// window, stays.
const QString kProgram = QStringLiteral("hokomichi");

// Both texts go into one arg() call, which fills the places in a single pass, so a "%2" typed by
// the user and quoted in the message is not taken for a place to fill.
QString usageError(const QString& what) {
    return QStringLiteral("%1: %2\n使い方は %1 --help で表示します。\n").arg(kProgram, what);
}

// The options that stand for an action; at most one of them is taken.
struct ActionOption {
    const char* name;
    CommandLine::Action action;
};
// parseCommandLine walks this table in order, so a conflict names the earlier entry first:
// "--export-csv F --check" reports --check and then --export-csv. Each name must also be an option
// added to the parser, because isSet looks it up by that name.
constexpr std::array kActionOptions{
    ActionOption{"check", CommandLine::Action::Check},
    ActionOption{"backups", CommandLine::Action::Backups},
    ActionOption{"restore", CommandLine::Action::Restore},
    ActionOption{"export-csv", CommandLine::Action::ExportCsv},
};

// The option whose value is missing: QCommandLineParser says so only in English.
QString optionLackingValue(const QStringList& arguments, const QList<QCommandLineOption>& options) {
    // An option with a value takes whatever argument follows it, so only the last argument can
    // lack one: "hokomichi --restore" gives "--restore". With the program's name alone the text is
    // empty and matches no option.
    const QString last = arguments.size() > 1 ? arguments.last() : QString();
    for (const QCommandLineOption& option : options) {
        if (option.valueName().isEmpty())
            continue;
        const QString name = option.names().first();
        if (last == QStringLiteral("--") + name || last == QStringLiteral("-") + name)
            return QStringLiteral("--") + name;
    }
    return QString();
}

} // namespace

std::optional<int> dayOfDateText(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})(?:-(\\d{2})-(\\d{2})|/(\\d{2})/(\\d{2})|(\\d{2})(\\d{2}))$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    int month = 0;
    int day = 0;
    // The three forms have their own pairs of groups: 2 and 3 for dashes, 4 and 5 for slashes, 6
    // and 7 for bare digits. One pair at most is filled: 2009/08/03 fills 4 and 5, giving month 8,
    // day 3 and the result 20090803. Mixed separators such as 2009-08/03 match no form.
    for (int group = 2; group <= 6; group += 2) {
        if (!match.captured(group).isEmpty()) {
            month = match.captured(group).toInt();
            day = match.captured(group + 1).toInt();
        }
    }
    // The pattern counts digits only, so a month 13 or a 30 February gets as far as this.
    if (!isValidDate(year, month, day))
        return std::nullopt;
    return year * 10000 + month * 100 + day;
}

QString versionText() {
    return QStringLiteral("ホコミチ 1.0\n");
}

QString helpText() {
    return QStringLiteral(
        "使い方: hokomichi [オプション]\n"
        "\n"
        "ホコミチ 1.0: 毎日の歩数・体重・メモを記録し、鉄道の路線を歩く旅にします。\n"
        "オプションなしではウィンドウを開きます。\n"
        "\n"
        "オプション:\n"
        "  -h, --help          この説明を表示して終了します\n"
        "  -v, --version       版を表示して終了します\n"
        "  --diary DIR         日記のフォルダとして DIR を使います (持ち運び用や 2 冊目の日記)\n"
        "  --check             日記を起動時と同じように検査します。何も書き込みません\n"
        "  --backups           バックアップを、日付、記録した日数、検査の結果とともに一覧します\n"
        "  --restore DATE      DATE (例: 2009-08-03) のバックアップを日記に戻します。\n"
        "                      今の日記は backup フォルダに残します\n"
        "  --export-csv FILE   データ履歴の「CSV出力」と同じ内容を FILE に書き出します\n"
        "\n"
        "終了ステータス:\n"
        "  0  できました (--check では、日記は正常です)\n"
        "  1  できませんでした (日記やバックアップの異常、書き出せないファイルなど)\n"
        "  2  コマンドラインの誤り\n"
        "  3  この日記を使っているホコミチが起動中です\n");
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption diary(QStringLiteral("diary"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption check(QStringLiteral("check"));
    const QCommandLineOption backups(QStringLiteral("backups"));
    const QCommandLineOption restore(QStringLiteral("restore"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption exportCsv(QStringLiteral("export-csv"), QString(), QStringLiteral("FILE"));
    const QList<QCommandLineOption> options{help, version, diary, check, backups, restore, exportCsv};

    QCommandLineParser parser;
    parser.addOptions(options);
    ParsedCommandLine parsed;
    // Hands back a copy of parsed with the error set. The action may already have been set by
    // then, as when a second action option turns up, so a caller has to look at error before it
    // uses commandLine.
    const auto fail = [&](const QString& what) {
        parsed.error = usageError(what);
        return parsed;
    };
    // parse() only reports a failure, where process() would print its own text and end the
    // program.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            return fail(QStringLiteral("知らないオプションです: %1%2")
                            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        const QString lacking = optionLackingValue(arguments, options);
        return fail(lacking.isEmpty() ? QStringLiteral("オプションが読めません")
                                      : QStringLiteral("%1 には値が要ります").arg(lacking));
    }
    CommandLine& line = parsed.commandLine;
    // Help and version come before the checks below, so "--help extra" still shows the help. An
    // unknown option beside them is an error all the same, since the parse has failed by now.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        return parsed;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("余分な引数です: %1").arg(parser.positionalArguments().first()));

    QString chosen;
    for (const ActionOption& option : kActionOptions) {
        const QString name = QString::fromLatin1(option.name);
        if (!parser.isSet(name))
            continue;
        if (!chosen.isEmpty())
            return fail(QStringLiteral("--%1 と --%2 は一緒には使えません").arg(chosen, name));
        chosen = name;
        line.action = option.action;
    }
    // "--diary=" passes the parser with an empty value. Let through, it would look like no --diary
    // at all and quietly lead to the usual diary.
    for (const QCommandLineOption* option : {&diary, &restore, &exportCsv}) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return fail(QStringLiteral("--%1 には値が要ります").arg(option->names().first()));
    }
    line.diaryFolder = parser.value(diary);
    line.csvFile = parser.value(exportCsv);
    if (line.action == CommandLine::Action::Restore) {
        const std::optional<int> day = dayOfDateText(parser.value(restore));
        if (!day)
            return fail(QStringLiteral("--restore の日付が読めません: %1 (例: 2009-08-03)")
                            .arg(parser.value(restore)));
        line.restoreDay = *day;
    }
    return parsed;
}

} // namespace hk
