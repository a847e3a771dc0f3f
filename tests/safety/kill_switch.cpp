// SPDX-License-Identifier: GPL-3.0-or-later
#include "kill_switch.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

// Everything here runs inside the C library's own entry points, before main and in
// any thread: no allocation, no locale, no errno other than the kernel's.
namespace {

// Takes the place of the C library's file calls, decides whether each one counts, then makes it by
// a raw system call. Calls by path are compared with the watched folder; calls by descriptor use
// the name that track stored at the open, so watch has to come before the opens that matter. Both
// ways meet in changing, which raises count and kills the process when it reaches killAt. Since
// the decision precedes the system call, the chosen call leaves no trace on disk.
constexpr int kMaxPath = 4096;
// Descriptors numbered 4096 or higher are not tracked, so calls on them pass uncounted.
constexpr int kTrackedFds = 4096;
constexpr std::size_t kNameBytes = 64;

char watched[kMaxPath];
std::size_t watchedLength = 0;
char onlyName[kNameBytes];
long long killAt = 0;
long long count = 0;
// For each descriptor on a watched file, the file's name (empty: not watched).
std::array<std::array<char, kNameBytes>, kTrackedFds> trackedName{};

bool underWatchedFolder(const char* path) {
    if (watchedLength == 0 || path == nullptr || path[0] != '/')
        return false;
    if (std::strncmp(path, watched, watchedLength) != 0)
        return false;
    // The prefix must end at a path boundary: with "/tmp/a" watched, "/tmp/a/x" is inside and
    // "/tmp/ab" is not.
    return path[watchedLength] == '\0' || path[watchedLength] == '/';
}

const char* nameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool hasArmedName(const char* name) {
    return onlyName[0] == '\0' || std::strcmp(name, onlyName) == 0;
}

bool tracing = false;

void trace(const char* what, const char* name) {
    if (!tracing)
        return;
    char line[160];
    const int n = std::snprintf(line, sizeof line, "kill point %lld: %s %s\n", count, what, name);
    // Goes to the kernel directly, past the write defined below. snprintf returns the length it
    // wanted, which can exceed the buffer, so the size is held to the 159 characters that fit.
    syscall(SYS_write, 2, line, std::min<std::size_t>(n, sizeof line - 1));
}

// A file-changing call is about to be made on a watched file.
void changing(bool named, const char* what = "", const char* name = "") {
    // Calls on other names do not advance the count, so killAt numbers the matching calls only.
    // With killAt 3, two of them are made and the third is not.
    if (!named)
        return;
    ++count;
    trace(what, name);
    if (killAt != 0 && count == killAt) {
        syscall(SYS_kill, syscall(SYS_getpid), SIGKILL);
        // This thread must not return to its caller, which would make the call that the kill has
        // to prevent.
        for (;;)
            syscall(SYS_pause);
    }
}

void changingPath(const char* path, const char* what) {
    if (underWatchedFolder(path))
        changing(hasArmedName(nameOf(path)), what, nameOf(path));
}

void changingEither(const char* from, const char* to) {
    // A rename counts once, under its target's name when that lies in the folder: "a.tmp" renamed
    // to "a.txt" matches "a.txt". The source decides only when the target is outside.
    if (underWatchedFolder(to))
        changingPath(to, "rename");
    else
        changingPath(from, "rename");
}

void changingFd(int fd, const char* what) {
    if (fd >= 0 && fd < kTrackedFds && trackedName[fd][0] != '\0')
        changing(hasArmedName(trackedName[fd].data()), what, trackedName[fd].data());
}

int track(int fd, const char* path) {
    if (fd >= 0 && fd < kTrackedFds) {
        // The kernel reuses descriptor numbers, so an older file's name has to go even when the
        // new path is not watched.
        trackedName[fd][0] = '\0';
        if (underWatchedFolder(path)) {
            // A folder synced through its descriptor: "." stands for it.
            const char* name = path[watchedLength] == '\0' ? "." : nameOf(path);
            // Names are cut to 63 bytes here and in arm alike, so a longer name still matches
            // through its descriptor.
            const std::size_t length = std::min(std::strlen(name), kNameBytes - 1);
            std::memcpy(trackedName[fd].data(), name, length);
            trackedName[fd][length] = '\0';
        }
    }
    return fd;
}

bool mayChange(int flags) {
    // A plain open for writing changes nothing yet; the writes that follow it are counted instead.
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

int openAt(int dirfd, const char* path, int flags, mode_t mode) {
    // Paths relative to a folder's descriptor cannot be compared with the absolute watched path,
    // so they are neither counted nor tracked.
    if (mayChange(flags) && dirfd == AT_FDCWD)
        changingPath(path, "open");
    const int fd = static_cast<int>(syscall(SYS_openat, dirfd, path, flags, mode));
    return dirfd == AT_FDCWD ? track(fd, path) : fd;
}

mode_t modeOf(int flags, va_list arguments) {
    // Callers pass a mode only with these flags, and reading an absent argument is undefined.
    // O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared; otherwise opening a
    // folder would look like it.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

namespace hk::test::kill_switch {

void watch(const char* folder) {
    watchedLength = std::min(std::strlen(folder), sizeof watched - 1);
    std::memcpy(watched, folder, watchedLength);
    watched[watchedLength] = '\0';
    // "/tmp/a//" becomes "/tmp/a", because underWatchedFolder expects the separator right after
    // the prefix. A lone "/" stays.
    while (watchedLength > 1 && watched[watchedLength - 1] == '/')
        watched[--watchedLength] = '\0';
}

void arm(long long at, const char* onlyFileName) {
    tracing = std::getenv("HK_KILL_TRACE") != nullptr;
    const std::size_t length = onlyFileName ? std::min(std::strlen(onlyFileName), sizeof onlyName - 1) : 0;
    std::memcpy(onlyName, onlyFileName ? onlyFileName : "", length);
    onlyName[length] = '\0';
    // Reset before killAt is set: with an old count of 4 and a new killAt of 5, a call from
    // another thread in between would otherwise kill at once.
    count = 0;
    killAt = at;
}

long long counted() {
    return count;
}

} // namespace hk::test::kill_switch

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAt(AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAt(AT_FDCWD, path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAt(dirfd, path, flags, mode);
}
int openat64(int dirfd, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAt(dirfd, path, flags, mode);
}
// The fortified forms that callers built with _FORTIFY_SOURCE reach.
int __open_2(const char* path, int flags) {
    // These forms carry no mode argument, so 0 is passed on.
    return openAt(AT_FDCWD, path, flags, 0);
}
int __open64_2(const char* path, int flags) {
    return openAt(AT_FDCWD, path, flags, 0);
}
int __openat_2(int dirfd, const char* path, int flags) {
    return openAt(dirfd, path, flags, 0);
}
int __openat64_2(int dirfd, const char* path, int flags) {
    return openAt(dirfd, path, flags, 0);
}
int creat(const char* path, mode_t mode) {
    return openAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}
int creat64(const char* path, mode_t mode) {
    return openAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int close(int fd) {
    // Cleared before the descriptor is released. Afterwards another thread's open could receive
    // the same number, and the clearing would erase its new name.
    if (fd >= 0 && fd < kTrackedFds)
        trackedName[fd][0] = '\0';
    return static_cast<int>(syscall(SYS_close, fd));
}

ssize_t write(int fd, const void* data, size_t size) {
    changingFd(fd, "write");
    // syscall returns -1 and sets errno on failure, as callers of the library's own function
    // expect.
    return syscall(SYS_write, fd, data, size);
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    changingFd(fd, "pwrite");
    return syscall(SYS_pwrite64, fd, data, size, offset);
}
ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    changingFd(fd, "pwrite64");
    return syscall(SYS_pwrite64, fd, data, size, offset);
}
ssize_t writev(int fd, const struct iovec* parts, int count) {
    // The parameter count is the number of parts and hides the global of that name only in this
    // function; changingFd still raises the global.
    changingFd(fd, "writev");
    return syscall(SYS_writev, fd, parts, count);
}
int fsync(int fd) {
    changingFd(fd, "fsync");
    return static_cast<int>(syscall(SYS_fsync, fd));
}
int fdatasync(int fd) {
    changingFd(fd, "fdatasync");
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}
int ftruncate(int fd, off_t length) {
    changingFd(fd, "ftruncate");
    return static_cast<int>(syscall(SYS_ftruncate, fd, length));
}
int ftruncate64(int fd, off64_t length) {
    changingFd(fd, "ftruncate64");
    return static_cast<int>(syscall(SYS_ftruncate, fd, length));
}
int fchmod(int fd, mode_t mode) {
    changingFd(fd, "fchmod");
    return static_cast<int>(syscall(SYS_fchmod, fd, mode));
}
int fchown(int fd, uid_t owner, gid_t group) {
    changingFd(fd, "fchown");
    return static_cast<int>(syscall(SYS_fchown, fd, owner, group));
}

int unlink(const char* path) {
    changingPath(path, "unlink");
    // unlinkat serves here because some Linux architectures have no separate unlink system call;
    // the same holds for rmdir, mkdir and rename below.
    return static_cast<int>(syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
int unlinkat(int dirfd, const char* path, int flags) {
    if (dirfd == AT_FDCWD)
        changingPath(path, "unlinkat");
    return static_cast<int>(syscall(SYS_unlinkat, dirfd, path, flags));
}
int rmdir(const char* path) {
    changingPath(path, "rmdir");
    // AT_REMOVEDIR makes unlinkat remove a folder instead of a file.
    return static_cast<int>(syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}
int mkdir(const char* path, mode_t mode) {
    changingPath(path, "mkdir");
    return static_cast<int>(syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}
int rename(const char* from, const char* to) {
    changingEither(from, to);
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    // Both paths must be free of a folder descriptor for the comparison to hold; otherwise the
    // rename is made uncounted.
    if (fromDir == AT_FDCWD && toDir == AT_FDCWD)
        changingEither(from, to);
    return static_cast<int>(syscall(SYS_renameat2, fromDir, from, toDir, to, 0));
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    if (fromDir == AT_FDCWD && toDir == AT_FDCWD)
        changingEither(from, to);
    return static_cast<int>(syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}

} // extern "C"
