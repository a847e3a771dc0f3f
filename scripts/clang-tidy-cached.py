#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""clang-tidy over the sources of a compilation database whose paths match a regex,
in parallel, each source once (clang-tidy itself takes every compile command of it).

A source that passed is remembered under a key made of everything its result
depends on: the clang-tidy binary and its LLVM libraries, every .clang-tidy from
the source's folder up, each compile command of the source with its folder, and
the path and content of every file those commands read (the preprocessor's own
list, made afresh each run, so a new header that shadows another is seen). Only
passes are kept: a source with findings always runs again and shows them.

  clang-tidy-cached.py BUILD_FOLDER JOBS LOG CACHE_FOLDER REGEX...
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

CACHE_DAYS = 30  # a key not used for this long is removed


def sha256_file(path, _known={}):
    stat = os.stat(path)
    mark = (stat.st_mtime_ns, stat.st_size)
    known = _known.get(path)
    if known and known[0] == mark:
        return known[1]
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    _known[path] = (mark, digest.hexdigest())
    return digest.hexdigest()


def tool_identity(tidy):
    binary = os.path.realpath(shutil.which(tidy))
    parts = [subprocess.run([binary, "--version"], capture_output=True, text=True, check=True).stdout]
    libraries = subprocess.run(["ldd", binary], capture_output=True, text=True, check=True).stdout
    files = [binary] + re.findall(r"=> (\S*(?:clang|LLVM)\S*) \(", libraries)
    parts += [f"{os.path.realpath(f)} {sha256_file(os.path.realpath(f))}" for f in files]
    return "\n".join(parts)


def configurations(source):
    found = []
    folder = os.path.dirname(source)
    while True:
        path = os.path.join(folder, ".clang-tidy")
        if os.path.isfile(path):
            found.append(f"{path} {sha256_file(path)}")
        parent = os.path.dirname(folder)
        if parent == folder:
            return found
        folder = parent


def arguments(entry):
    return list(entry["arguments"]) if "arguments" in entry else shlex.split(entry["command"])


def dependencies(entry):
    """The files the command reads, by the preprocessor; None when it fails."""
    args = arguments(entry)
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c":
            kept.append(arg)
    made = subprocess.run(kept + ["-M", "-MF", "-"], cwd=entry["directory"], capture_output=True, text=True)
    if made.returncode != 0:
        return None
    rule = made.stdout.replace("\\\n", " ").split(":", 1)[1]
    paths = [p.replace("\\ ", " ") for p in re.findall(r"(?:\\ |\S)+", rule)]
    return sorted({os.path.normpath(os.path.join(entry["directory"], p)) for p in paths})


def content_key(identity, source, entries, files):
    digest = hashlib.sha256(identity.encode())
    for line in configurations(source):
        digest.update(line.encode() + b"\n")
    for entry in entries:
        digest.update(json.dumps([entry["directory"], arguments(entry)]).encode() + b"\n")
    for path in files:
        digest.update(f"{path} {sha256_file(path)}\n".encode())
    return digest.hexdigest()


def lint(build, identity, cache, source, entries):
    """(passed, was it remembered, output)."""
    files = []
    for entry in entries:
        read = dependencies(entry)
        files = None if read is None or files is None else files + read
    key = None
    if files is not None:
        files = sorted(set(files))
        key = content_key(identity, source, entries, files)
        mark = os.path.join(cache, key)
        if os.path.exists(mark):
            os.utime(mark)
            return True, True, ""
    ran = subprocess.run(["clang-tidy", "-p", build, "-quiet", source], capture_output=True, text=True)
    output = re.sub(r"\x1b\[[0-9;]*m", "", ran.stdout + ran.stderr)
    passed = ran.returncode == 0
    # Kept only when nothing changed while it ran.
    if passed and key is not None and content_key(identity, source, entries, files) == key:
        open(os.path.join(cache, key), "w").close()
    return passed, False, output


def main():
    build, jobs, log, cache, *patterns = sys.argv[1:]
    build = os.path.abspath(build)
    os.makedirs(cache, exist_ok=True)
    old = time.time() - CACHE_DAYS * 86400
    for name in os.listdir(cache):
        if os.path.getmtime(os.path.join(cache, name)) < old:
            os.remove(os.path.join(cache, name))

    wanted = re.compile("|".join(patterns))
    sources = {}
    with open(os.path.join(build, "compile_commands.json")) as file:
        for entry in json.load(file):
            source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if wanted.search(source):
                sources.setdefault(source, []).append(entry)

    identity = tool_identity("clang-tidy")
    failed = []
    remembered = 0
    with open(log, "w") as out, concurrent.futures.ThreadPoolExecutor(int(jobs)) as pool:
        runs = {pool.submit(lint, build, identity, cache, s, e): s for s, e in sorted(sources.items())}
        for run in concurrent.futures.as_completed(runs):
            passed, was_remembered, output = run.result()
            remembered += was_remembered
            if output:
                out.write(f"== {runs[run]}\n{output}")
            if not passed:
                failed.append(runs[run])
    print(f"clang-tidy: {len(sources)} sources, {remembered} of them unchanged since they passed")
    for source in sorted(failed):
        print(f"clang-tidy: findings in {source}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
