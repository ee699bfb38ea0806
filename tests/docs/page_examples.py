#!/usr/bin/env python3
"""Runs the QML examples of docs/runtime.md as the page gives them.

    page_examples.py PAGE FIXTURE_MAKER RUNNER [RUNNER ARGUMENTS...]

Takes each QML block of PAGE that starts with a "// Name.qml" line into a
scratch folder as Name.qml, beside this folder's tst_*.qml files, makes the
page's sample data into its data/ folder with the map application's fixture
script (tests/runtime/qml/app/app_fixtures.py over FIXTURE_MAKER), and runs
the Qt Quick Test RUNNER on the folder. The runner finds the runtime's QML
module only through QML2_IMPORT_PATH, as a user's application does; the
caller sets it.

The tests open one example over a folder without data, to see the page's
error text; each file that fails to open there must be named in the log
exactly once (LOGGED_ONCE), which the runner's output shows. The scratch
folder is kept when the test fails, for its screenshots. Exits with the
runner's status, or 1 when the log is not as it must be.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "runtime", "qml", "app", "app_fixtures.py")
# The lines a map over the folder "missing" must log, each once.
LOGGED_ONCE = [
    r"A layer failed to load: \S*/missing/basemap\.tpk does not exist\.",
    r"A geodatabase failed to load: The geodatabase \S*/missing/parcels\.geodatabase cannot be opened: "
    r"there is no such file",
]


def examples(page, wanted=("FirstMap.qml", "FindAndRoute.qml")):
    """The page's QML blocks by the file name of their first line; each of
    `wanted` must be among them."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    found = {}
    for block in re.findall(r"^```qml\n(.*?)^```", text, re.S | re.M):
        named = re.match(r"// (\w+\.qml)\n", block)
        if named:
            found[named.group(1)] = block
    for name in wanted:
        if name not in found:
            raise SystemExit("%s has no QML block starting with \"// %s\"" % (page, name))
    return found


def log_problems(output):
    problems = []
    for pattern in LOGGED_ONCE:
        count = len(re.findall(pattern, output))
        if count != 1:
            problems.append("%r logged %d times" % (pattern, count))
    return problems


def fill(scratch, blocks, tests, maker):
    """Writes the examples `blocks` (name to text) and the tst_*.qml files of
    the folder `tests` into `scratch`, and the sample data into its data/."""
    for name, block in blocks.items():
        with open(os.path.join(scratch, name), "w", encoding="utf-8") as f:
            f.write(block)
    for test in glob.glob(os.path.join(tests, "tst_*.qml")):
        shutil.copy(test, scratch)
    subprocess.run([sys.executable, FIXTURES, maker, os.path.join(scratch, "data")], check=True,
                   stdout=subprocess.DEVNULL)


def finish(scratch, status, label):
    """Removes `scratch` after a pass; keeps it, for its screenshots, otherwise."""
    if status == 0:
        shutil.rmtree(scratch)
    else:
        print("%s: kept %s" % (label, scratch))
    return status


def run(page, maker, runner, environment=None):
    scratch = tempfile.mkdtemp(prefix="page-examples-")
    fill(scratch, examples(page), HERE, maker)
    ran = subprocess.run(runner + ["-input", scratch], env=environment, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    sys.stdout.write(ran.stdout)
    status = ran.returncode
    problems = log_problems(ran.stdout)
    for problem in problems:
        print("page examples: " + problem)
    if status == 0 and problems:
        status = 1
    return finish(scratch, status, "page examples")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    sys.exit(run(sys.argv[1], sys.argv[2], sys.argv[3:]))
