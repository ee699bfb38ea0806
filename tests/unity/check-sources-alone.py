#!/usr/bin/env python3
"""Fails on a source that compiles only inside its unity batch.

In a unity batch a source sees every header the sources before it included,
so a missing include goes unnoticed until a file-by-file build (scripts/build,
a benchmark folder) stops on it. This check takes each unity batch of a build
folder's compile_commands.json and compiles every source of it but the first
(which sees nothing before it in the batch either) on its own, with the
batch's own command (compiler, flags, precompiled header), checking syntax
only: nothing is written.

Usage: check-sources-alone.py [--gcc] <build folder> [jobs] [source path fragment...]
With fragments, only the sources whose paths contain one of them are checked.
--gcc compiles a clang folder's sources with g++ instead, the precompiled
header read as the header it was made from.
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

BATCH_INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def batch_sources(unity_file):
    with open(unity_file, encoding="utf-8") as f:
        return BATCH_INCLUDE.findall(f.read())


def alone_command(arguments, unity_file, source, gcc):
    """The batch's command for one source: syntax only, no output files."""
    command = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-MD", "-MMD", "-c") or argument.endswith("ccache"):
            continue
        command.append(source if argument == unity_file else argument)
    if gcc:
        command = gcc_command(command)
    return command + ["-fsyntax-only"]


def gcc_command(command):
    """A clang command for g++: clang's precompiled header becomes its header."""
    converted = ["g++"]
    rest = command[1:]
    i = 0
    while i < len(rest):
        if rest[i:i + 3] == ["-Xclang", "-include-pch", "-Xclang"]:
            i += 4
        elif rest[i:i + 3] == ["-Xclang", "-include", "-Xclang"]:
            converted += ["-include", rest[i + 3]]
            i += 4
        else:
            converted.append(rest[i])
            i += 1
    return converted


def check(entry):
    directory, command, source = entry
    done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    return source, done.returncode, done.stderr


def main():
    arguments = sys.argv[1:]
    gcc = bool(arguments) and arguments[0] == "--gcc"
    if gcc:
        arguments = arguments[1:]
    if not arguments:
        raise SystemExit(__doc__)
    build = arguments[0]
    # The processors this process may run on (ctest pinned to two has two),
    # at the lowest priority: the suite's other tests, some of them timed,
    # run beside it, and it takes what time they leave.
    jobs = int(arguments[1]) if len(arguments) > 1 else len(os.sched_getaffinity(0))
    os.nice(19)
    fragments = arguments[2:]
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    work = []
    for entry in entries:
        unity_file = entry["file"]
        if "/Unity/unity_" not in unity_file:
            continue
        command = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        for source in batch_sources(unity_file)[1:]:
            if fragments and not any(fragment in source for fragment in fragments):
                continue
            work.append((entry["directory"], alone_command(command, unity_file, source, gcc), source))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, status, errors in pool.map(check, work):
            if status != 0:
                failed += 1
                first = next((line for line in errors.splitlines() if "error" in line), errors.strip())
                print("%s: does not compile outside its unity batch\n  %s" % (source, first))
    print("%d of %d batched sources compile only in their batch" % (failed, len(work)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
