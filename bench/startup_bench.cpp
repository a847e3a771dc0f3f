// From process start to the window's first paint: the program over ten years of
// daily records, against an empty Qt Widgets window of the same size, both
// launched as child processes in turn in the same run.

#include "bench/daily_store.h"
#include "bench/startup_first_paint.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace hk::bench {
namespace {

constexpr int kDays = 3650;
constexpr int kLaunches = 10;
constexpr int kTimeoutMs = 60000;

const char* const kPhases[] = {"main", "application", "window", "shown", "painted"};

struct Launch {
    double ms = 0;     // fork and exec to the first-paint line
    long maxRssKb = 0; // the child's peak resident memory
    bool ok = false;
    std::map<std::string, double> phaseMs; // each step the child reported, from the spawn
};

// The children draw on offscreen, unless a display (Xvfb) is there to use.
const char* childPlatform() {
    const char* display = std::getenv("DISPLAY");
    return display && *display ? "xcb" : "offscreen";
}

// Reads the child's output into seen until the line or its end; false on timeout or end.
bool waitForLine(int fd, const std::string& line, std::string& seen) {
    char buffer[256];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (seen.find(line) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            return false;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// "phase NAME NANOSECONDS" lines, on the clock that the steady clock reads.
void readPhases(const std::string& output, std::chrono::steady_clock::time_point start, Launch& launch) {
    const double startNs = std::chrono::duration<double, std::nano>(start.time_since_epoch()).count();
    std::size_t at = 0;
    while ((at = output.find(kPhasePrefix, at)) != std::string::npos) {
        at += std::strlen(kPhasePrefix);
        const std::size_t blank = output.find(' ', at);
        if (blank == std::string::npos)
            break;
        const std::string name = output.substr(at, blank - at);
        launch.phaseMs[name] = (std::strtod(output.c_str() + blank + 1, nullptr) - startNs) / 1e6;
        at = blank;
    }
}

Launch launch(const std::vector<std::string>& command) {
    Launch result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return result;
    }
    std::string output;
    const bool painted = waitForLine(out[0], kFirstPaintLine, output);
    const auto painted_at = std::chrono::steady_clock::now();
    if (!painted)
        kill(child, SIGKILL);
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.ms = std::chrono::duration<double, std::milli>(painted_at - start).count();
    result.maxRssKb = usage.ru_maxrss;
    result.ok = painted && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    readPhases(output, start, result);
    return result;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Results {
    std::vector<double> programMs, minimalMs;
    std::vector<double> programRssKb, minimalRssKb;
    std::map<std::string, std::vector<double>> programPhases, minimalPhases;
    int failures = 0;
};

Results results;
QString programFolder;

void record(const Launch& run, std::vector<double>& ms, std::vector<double>& rss,
            std::map<std::string, std::vector<double>>& phases) {
    if (!run.ok) {
        ++results.failures;
        return;
    }
    ms.push_back(run.ms);
    rss.push_back(static_cast<double>(run.maxRssKb));
    for (const auto& [name, at] : run.phaseMs)
        phases[name].push_back(at);
}

void printPhases(const char* who, std::map<std::string, std::vector<double>>& phases) {
    std::printf("%s, median ms from the spawn:", who);
    for (const char* phase : kPhases)
        std::printf(" %s %.1f", phase, median(phases[phase]));
    std::printf("\n");
}

// One iteration launches both children, the order alternating between iterations.
void BM_StartupToFirstPaint(benchmark::State& state) {
    const std::vector<std::string> program = {HK_PROGRAM_CHILD, programFolder.toStdString()};
    const std::vector<std::string> minimal = {HK_MINIMAL_CHILD};
    // Once each unmeasured, so that neither pays alone for the disk cache.
    launch(program);
    launch(minimal);
    int turn = 0;
    for (auto _ : state) {
        const bool programFirst = turn++ % 2 == 0;
        Launch first = launch(programFirst ? program : minimal);
        Launch second = launch(programFirst ? minimal : program);
        const Launch& ofProgram = programFirst ? first : second;
        const Launch& ofMinimal = programFirst ? second : first;
        record(ofProgram, results.programMs, results.programRssKb, results.programPhases);
        record(ofMinimal, results.minimalMs, results.minimalRssKb, results.minimalPhases);
        state.SetIterationTime(ofProgram.ms / 1000.0);
    }
    if (results.failures > 0)
        state.SkipWithError("a child did not paint or did not end well");
    state.counters["program_ms"] = median(results.programMs);
    state.counters["minimal_ms"] = median(results.minimalMs);
}

BENCHMARK(BM_StartupToFirstPaint)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    using namespace hk::bench;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    setenv("QT_QPA_PLATFORM", childPlatform(), 1);

    QTemporaryDir folder;
    const DailyStore store = makeDailyStore(folder.path(), kDays, QDate::currentDate());
    programFolder = folder.path();
    std::printf("store: %d walk records %s to %s, %d challenges; children on QT_QPA_PLATFORM=%s\n",
                store.records, qPrintable(store.firstDay.toString(Qt::ISODate)),
                qPrintable(store.lastDay.toString(Qt::ISODate)), store.challenges, childPlatform());
    std::fflush(stdout);

    benchmark::RunSpecifiedBenchmarks();

    const double programMs = median(results.programMs);
    const double minimalMs = median(results.minimalMs);
    const double programMb = median(results.programRssKb) / 1024.0;
    const double minimalMb = median(results.minimalRssKb) / 1024.0;
    std::printf("launches: %zu of the program, %zu of the minimal window, %d failed\n",
                results.programMs.size(), results.minimalMs.size(), results.failures);
    printPhases("program steps (main entered, QApplication made, TForm1 made, shown, painted)",
                results.programPhases);
    printPhases("minimal steps (main entered, QApplication made, QWidget made, shown, painted)",
                results.minimalPhases);
    std::printf("program to first paint: %.1f ms (median)\n", programMs);
    std::printf("minimal to first paint: %.1f ms (median)\n", minimalMs);
    std::printf("peak resident memory (ru_maxrss, median): program %.1f MB, minimal %.1f MB, %+.1f MB "
                "(target at most +40 MB)\n",
                programMb, minimalMb, programMb - minimalMb);
    const bool ok = results.failures == 0 && programMs > 0 && minimalMs > 0;
    if (ok)
        std::printf("startup/minimal ratio: %.2f\n", programMs / minimalMs);
    else
        std::printf("startup/minimal ratio: n/a (a child failed)\n");
    std::fflush(stdout);
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
