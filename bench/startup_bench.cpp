// SPDX-License-Identifier: GPL-3.0-or-later
// From process start to the window's first paint, whole processes: the program
// over the supplied store with no walk days, over ten years and over a hundred
// years of daily records, launched as child processes in turn in the same run
// (an empty Qt Widgets window of the same size is launched beside them as the
// floor, and one that reads the start-up's statements raw over a hundred years).
// Each child prints the moment each step of its start-up ends; the medians of the
// steps show where the time goes. The first-paint ratios are taken against the
// empty store; the moment the views left for after it are read ("ready", the
// program idle) is set against the raw reading.

#include "bench/daily_store.h"
#include "bench/startup_first_paint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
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

constexpr int kLaunches = 9;
constexpr int kTimeoutMs = 120000;
const int kStoreDays[] = {0, 3650, 36500};

struct Step {
    std::string name;
    double atMs = 0; // from the spawn
};

struct Launch {
    double ms = 0;      // spawn to the first-paint line
    double readyMs = 0; // spawn to the end of what the window does after its first frame
    long maxRssKb = 0;  // the child's peak resident memory
    bool ok = false;
    std::vector<Step> steps; // in the order the child reported them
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

// "phase NAME NANOSECONDS" lines (the name may hold blanks), on the clock that
// the steady clock reads. A name met again is counted: "qryStnNavi#2".
void readSteps(const std::string& output, std::chrono::steady_clock::time_point start, Launch& launch) {
    const double startNs = std::chrono::duration<double, std::nano>(start.time_since_epoch()).count();
    std::map<std::string, int> seen;
    std::size_t at = 0;
    while ((at = output.find(kPhasePrefix, at)) != std::string::npos) {
        at += std::strlen(kPhasePrefix);
        const std::size_t end = output.find('\n', at);
        if (end == std::string::npos)
            break;
        const std::string line = output.substr(at, end - at);
        const std::size_t blank = line.rfind(' ');
        if (blank == std::string::npos)
            break;
        std::string name = line.substr(0, blank);
        if (const int times = ++seen[name]; times > 1)
            name += '#' + std::to_string(times);
        launch.steps.push_back({name, (std::strtod(line.c_str() + blank + 1, nullptr) - startNs) / 1e6});
        at = end;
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
    argv.reserve(command.size() + 1);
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
    const auto paintedAt = std::chrono::steady_clock::now();
    const bool done = painted && waitForLine(out[0], kDoneLine, output);
    if (!done)
        kill(child, SIGKILL);
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.ms = std::chrono::duration<double, std::milli>(paintedAt - start).count();
    result.maxRssKb = usage.ru_maxrss;
    result.ok = done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    readSteps(output, start, result);
    for (const Step& step : result.steps) {
        if (step.name == "ready")
            result.readyMs = step.atMs;
    }
    return result;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The launches of one child over one folder.
struct Subject {
    std::string label;
    std::vector<std::string> command;
    std::vector<Launch> launches;
    int failures = 0;

    void add(Launch run) {
        if (run.ok)
            launches.push_back(std::move(run));
        else
            ++failures;
    }
    double medianMs() const {
        std::vector<double> ms;
        for (const Launch& run : launches)
            ms.push_back(run.ms);
        return median(ms);
    }
    double medianReadyMs() const {
        std::vector<double> ms;
        for (const Launch& run : launches)
            ms.push_back(run.readyMs);
        return median(ms);
    }
    double medianRssMb() const {
        std::vector<double> kb;
        for (const Launch& run : launches)
            kb.push_back(static_cast<double>(run.maxRssKb));
        return median(kb) / 1024.0;
    }
    // Each step's median length: from the step before it (the spawn before the
    // first) to its end; the first paint last.
    void printSteps() const {
        if (launches.empty())
            return;
        std::printf("%s, median ms per step:", label.c_str());
        const std::vector<Step>& order = launches.front().steps;
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::vector<double> lengths;
            for (const Launch& run : launches) {
                const auto found = std::find_if(run.steps.begin(), run.steps.end(),
                                                [&](const Step& s) { return s.name == order[i].name; });
                if (found == run.steps.end())
                    continue;
                const double before = found == run.steps.begin() ? 0 : (found - 1)->atMs;
                lengths.push_back(found->atMs - before);
            }
            std::printf("%s %s %.1f", i ? ";" : "", order[i].name.c_str(), median(lengths));
        }
        std::printf("\n");
    }
};

std::vector<std::unique_ptr<Subject>> subjects;

// One iteration launches every child once, in an order that turns round each time.
void BM_StartupToFirstPaint(benchmark::State& state) {
    for (const auto& subject : subjects) // once each unmeasured: the disk cache
        launch(subject->command);
    std::size_t turn = 0;
    for (auto _ : state) {
        double programMs = 0;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Subject& subject = *subjects[(turn + i) % subjects.size()];
            subject.add(launch(subject.command));
            if (!subject.launches.empty())
                programMs += subject.launches.back().ms;
        }
        ++turn;
        state.SetIterationTime(programMs / 1000.0);
    }
    int failures = 0;
    for (const auto& subject : subjects)
        failures += subject->failures;
    if (failures > 0)
        state.SkipWithError("a child did not paint or did not end well");
}

BENCHMARK(BM_StartupToFirstPaint)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hk::bench

int main(int argc, char** argv) {
    using namespace hk::bench;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    setenv("QT_QPA_PLATFORM", childPlatform(), 1);

    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    for (const int days : kStoreDays) {
        auto folder = std::make_unique<QTemporaryDir>();
        const QString store = QDir(folder->path()).filePath(QStringLiteral("kztorvan.nx1"));
        if (days == 0) {
            QFile::copy(QStringLiteral(HK_SUPPLIED_STORE_PATH), store);
            QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            const DailyStore made = makeDailyStore(folder->path(), days, QDate::currentDate());
            std::printf("store of %d days: %d walk records %s to %s, %d challenges\n", days, made.records,
                        qPrintable(made.firstDay.toString(Qt::ISODate)),
                        qPrintable(made.lastDay.toString(Qt::ISODate)), made.challenges);
        }
        auto subject = std::make_unique<Subject>();
        subject->label = "program over " + std::to_string(days) + " days";
        subject->command = {HK_PROGRAM_CHILD, folder->path().toStdString()};
        subjects.push_back(std::move(subject));
        folders.push_back(std::move(folder));
    }
    auto minimal = std::make_unique<Subject>();
    minimal->label = "empty Qt window";
    minimal->command = {HK_MINIMAL_CHILD};
    subjects.push_back(std::move(minimal));
    // The floor over a hundred years: the window and the start-up's statements read raw.
    auto raw = std::make_unique<Subject>();
    raw->label = "raw reading over 36500 days";
    raw->command = {HK_RAW_CHILD, folders.back()->path().toStdString()};
    subjects.push_back(std::move(raw));
    std::printf("children on QT_QPA_PLATFORM=%s\n", childPlatform());
    std::fflush(stdout);

    benchmark::RunSpecifiedBenchmarks();

    bool ok = true;
    for (const auto& subject : subjects) {
        ok = ok && subject->failures == 0 && !subject->launches.empty();
        std::printf("%s: first paint %.1f ms, ready %.1f ms, peak resident memory %.1f MB (median of %zu "
                    "launches, %d failed)\n",
                    subject->label.c_str(), subject->medianMs(), subject->medianReadyMs(),
                    subject->medianRssMb(), subject->launches.size(), subject->failures);
    }
    for (const auto& subject : subjects)
        subject->printSteps();
    if (ok) {
        const double empty = subjects[0]->medianMs();
        const double tenYears = subjects[1]->medianMs();
        const double hundredYears = subjects[2]->medianMs();
        // Growth is taken over what each store adds to the empty one's time; ten years
        // may add nothing measurable, and then a hundred is compared with the whole time.
        const double tenYearsAdd = tenYears - empty;
        if (tenYearsAdd >= 1.0)
            std::printf("growth from 3,650 to 36,500 days: %.2f times the time above the empty store (10 is "
                        "linear)\n",
                        (hundredYears - empty) / tenYearsAdd);
        else
            std::printf(
                "growth from 3,650 to 36,500 days: %.2f times the whole time (3,650 days add less than "
                "1 ms to the empty store's)\n",
                hundredYears / tenYears);
        std::printf("peak memory at 36,500 days %.1f MB (target < 150 MB)\n", subjects[2]->medianRssMb());
        std::printf("ready (the views left for after the first frame read too): %.2f at 3,650 days, %.2f at "
                    "36,500 days, against the empty store\n",
                    subjects[1]->medianReadyMs() / subjects[0]->medianReadyMs(),
                    subjects[2]->medianReadyMs() / subjects[0]->medianReadyMs());
        std::printf("startup-idle-36500/raw-36500 ratio: %.2f (to idle: the views read after the first frame "
                    "too; the whole check and the day's copy run beside the window)\n",
                    subjects[2]->medianReadyMs() / subjects[4]->medianReadyMs());
        std::printf("startup-3650/startup-0 ratio: %.2f\n", tenYears / empty);
        std::printf("startup-36500/startup-0 ratio: %.2f\n", hundredYears / empty);
    } else {
        std::printf("startup-36500/startup-0 ratio: n/a (a child failed)\n");
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
