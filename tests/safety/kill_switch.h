// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Kills the process at a chosen file-changing call. Linked into the kill child only:
// its definitions of the C library's file calls (open, write, pwrite, fsync,
// ftruncate, rename, unlink, mkdir, ...) come before the library's own for every
// caller, SQLite and Qt included, and go straight to the kernel. A call counts when
// it would change a file in the watched folder or below it: an open that may create
// or truncate, a write, a sync, a truncation, a change of mode or owner, a rename,
// a link removed, a folder made or removed. With HK_KILL_TRACE set, each counted
// call is named on standard error.
namespace hk::test::kill_switch {

// Only calls on paths under this folder (absolute) count. Until it is set, none do.
void watch(const char* folder);
// From now on, calls are counted afresh; the one numbered `at` (1-based) is never
// made: the process dies with SIGKILL just before it. 0 counts without killing.
// With a name, only calls on files of that name (the last path part) count.
void arm(long long at, const char* onlyFileName = nullptr);
// Counted since the last arm.
long long counted();

} // namespace hk::test::kill_switch
