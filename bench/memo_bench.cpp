// SPDX-License-Identifier: GPL-3.0-or-later
// A memo of 40,000 characters pasted into the entry's memo field and registered,
// end to end from the paste (Ctrl+V through the window, the click, the event
// loop's share: the paint and the views read after it): Japanese with emoji
// against the same length of ASCII, in alternating rounds.

#include "app/pages/input_page.h"
#include "app/tform1.h"
#include "bench/bench_window.h"
#include "bench/ratio_reporter.h"
#include "store/sqlite_connection.h"
#include "values/failure.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

namespace hk::bench {
namespace {

constexpr qsizetype kMemoLength = 40000;

// The line repeated to the memo's length, never cutting a character in two.
QString memoOf(const QString& line) {
    QString memo = line.repeated(kMemoLength / line.size() + 1).left(kMemoLength);
    if (memo.back().isHighSurrogate())
        memo.chop(1);
    return memo;
}

const QString kAsciiMemo = memoOf(QStringLiteral("Walked 7000 steps to the park, saw the cherry trees. "));
const QString kJapaneseMemo =
    memoOf(QStringLiteral("朝の散歩🚶 7000 歩、公園で桜🌸を見た😊。帰りに雨☔、家で休む🍵。"));

std::unique_ptr<BenchWindow> theWindow;
int turn = 0;

// Steps typed in turn, so that every registration really changes the record.
QString stepsForTurn() {
    return QString::number(7000 + (++turn % 7) * 611);
}

void pasteAndRegister(benchmark::State& state, const QString& memo) {
    BenchWindow& bench = *theWindow;
    InputPage& input = bench.form().tabInput();
    QGuiApplication::clipboard()->setText(memo);
    try {
        for (auto _ : state) {
            input.edtRFootstep->setText(stepsForTurn());
            input.edtRDiary->clear();
            input.edtRDiary->setFocus();
            QTest::keyClick(input.edtRDiary, Qt::Key_V, Qt::ControlModifier);
            input.btnWalkRecord->click();
            bench.settle();
        }
    } catch (const Failure& failure) {
        state.SkipWithError(failure.message().toUtf8().constData());
    }
    if (input.edtRDiary->text() != memo)
        state.SkipWithError("the memo was not pasted whole");
    if (!bench.dialogs().shown().isEmpty())
        state.SkipWithError(bench.dialogs().shown().join(u'|').toUtf8().constData());
}

void BM_AsciiMemo(benchmark::State& state) {
    pasteAndRegister(state, kAsciiMemo);
}

void BM_JapaneseAndEmojiMemo(benchmark::State& state) {
    pasteAndRegister(state, kJapaneseMemo);
}

constexpr int kRounds = 3;

// The memo must have reached the file whole.
QString storedMemo() {
    SqliteConnection connection(theWindow->store().storePath, SqliteConnection::Mode::ReadOnly);
    SqliteStatement read(connection,
                         QStringLiteral(R"(select diary from "kztorvan:kzrecord" where rcd_dateInt=?1)"));
    const QDate day = theWindow->store().lastDay;
    read.bindInt64(1, day.year() * 10000 + day.month() * 100 + day.day());
    return read.step() ? read.columnText(0) : QString();
}

int run(int argc, char** argv) {
    const WindowBenchmarkApp app(argc, argv);
    RatioReporter reporter;
    theWindow = std::make_unique<BenchWindow>(kStoreDays[0], QDate(2024, 12, 31), "tabInput");
    theWindow->selectDay(theWindow->store().lastDay);
    std::printf("memos of %lld and %lld UTF-16 units; store of %d days, page tabInput shown on %s\n",
                static_cast<long long>(kAsciiMemo.size()), static_cast<long long>(kJapaneseMemo.size()),
                theWindow->store().records, windowPlatformName());
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_AsciiMemo" + suffix).c_str(), BM_AsciiMemo)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.5);
        benchmark::RegisterBenchmark(("BM_JapaneseAndEmojiMemo" + suffix).c_str(), BM_JapaneseAndEmojiMemo)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.5);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool stored = storedMemo() == kJapaneseMemo;
    if (!stored)
        std::printf("the stored memo is not the last one pasted\n");
    const double ascii = reporter.medianMs("BM_AsciiMemo");
    const double japanese = reporter.medianMs("BM_JapaneseAndEmojiMemo");
    std::printf("ascii %.1f ms, japanese and emoji %.1f ms\n", ascii, japanese);
    const bool measured = ascii > 0 && japanese > 0 && !reporter.failed() && stored;
    printRatio("long_memo", measured, measured ? japanese / ascii : 0);
    theWindow.reset();
    return measured ? 0 : 1;
}

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    return hk::bench::run(argc, argv);
}
