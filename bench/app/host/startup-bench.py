#!/usr/bin/env python3
"""Same work on both sides: a process started to its first frame on screen, Tallyform beside qmlscene's empty window.

    xvfb-run -a -s "-screen 0 1024x768x24" bench/app/host/startup-bench.py <build folder> [--runs 10]

Starts, <runs> times each and in turns, the built program ("-nosplash", its
start page) and "qmlscene empty.qml" (an empty window of the program's size),
both with the first-frame probe preloaded (bench/bin/libfirst_frame_probe.so:
it notes the time of the process's first buffer swap, the CPU time the
process has used by then and the libraries then loaded, and ends the
process). Both run with one home folder of their own, kept across runs, after
one start of each that is not counted. Prints the medians, their ratio (the
CPU time's too: on a loaded machine it varies less than the clock), and the
libraries loaded by the first frame on each side (with those only the
program loads). Nothing is asserted.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def start(command, env, out):
    """Milliseconds from the start of command to its first frame, its CPU milliseconds by then, and the libraries then loaded."""
    if os.path.exists(out):
        os.remove(out)
    begin = time.monotonic()
    process = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    if not os.path.exists(out):
        sys.exit("%s showed no frame (exit code %d)" % (command[0], process.returncode))
    with open(out) as lines:
        frame, cpu = (float(value) for value in lines.readline().split())
        libraries = sorted({line.strip() for line in lines if line.strip()})
    return (frame - begin) * 1000.0, cpu * 1000.0, libraries


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("Run under an X server (xvfb-run), as the usage line says.")
    build = os.path.abspath(args.build)
    probe = os.path.join(build, "bench", "bin", "libfirst_frame_probe.so")
    program = os.path.join(build, "bin", "TallyformforTerrix")

    work = tempfile.mkdtemp(prefix="startup-bench-")
    out = os.path.join(work, "frame.txt")

    def environment(name):
        home = os.path.join(work, name)
        settings = os.path.join(home, "Terrix", "Makerloft", "Settings")
        os.makedirs(settings, exist_ok=True)
        # A portal at a closed local port: nothing leaves the machine.
        with open(os.path.join(settings, "qml.json"), "w") as f:
            f.write('{ "Portal/url": "http://127.0.0.1:9" }\n')
        env = dict(os.environ, HOME=home, LD_PRELOAD=probe, TF_FIRST_FRAME_OUT=out)
        env.pop("QT_QPA_PLATFORM", None)
        return env

    sides = {
        "Tallyform": ([program, "-nosplash"], environment("tallyform")),
        "qmlscene": (["qmlscene", os.path.join(HERE, "empty.qml")], environment("qmlscene")),
    }
    times = {name: [] for name in sides}
    cpu = {name: [] for name in sides}
    libraries = {}
    for name, (command, env) in sides.items():
        start(command, env, out)  # not counted: first-run files, the disk cache
    for _ in range(args.runs):
        for name, (command, env) in sides.items():
            milliseconds, cpu_milliseconds, loaded = start(command, env, out)
            times[name].append(milliseconds)
            cpu[name].append(cpu_milliseconds)
            libraries[name] = loaded

    for name in sides:
        print("%-10s first frame: median %7.1f ms  (runs: %s)  CPU: median %7.1f ms  libraries: %d" % (
            name, statistics.median(times[name]), " ".join("%.0f" % t for t in times[name]),
            statistics.median(cpu[name]), len(libraries[name])))
    print("Tallyform / qmlscene, first frame: %.2f  CPU to the first frame: %.2f" % (
        statistics.median(times["Tallyform"]) / statistics.median(times["qmlscene"]),
        statistics.median(cpu["Tallyform"]) / statistics.median(cpu["qmlscene"])))
    only = sorted(set(libraries["Tallyform"]) - set(libraries["qmlscene"]))
    print("Libraries only Tallyform has loaded by its first frame (%d):" % len(only))
    for library in only:
        print("  " + library)


if __name__ == "__main__":
    main()
