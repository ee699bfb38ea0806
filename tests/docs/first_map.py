#!/usr/bin/env python3
"""Runs the first map of docs/runtime.md as the page gives it.

    first_map.py PAGE FIXTURE_MAKER RUNNER [RUNNER ARGUMENTS...]

Takes the QML block of PAGE that starts with "// FirstMap.qml" into a
scratch folder as FirstMap.qml, beside this folder's tst_first_map.qml, makes
the page's sample data into its data/ folder with the map application's
fixture script (tests/runtime/qml/app/app_fixtures.py over FIXTURE_MAKER),
and runs the Qt Quick Test RUNNER on it. The runner finds the runtime's QML
module only through QML2_IMPORT_PATH, as a user's application does; the
caller sets it. The scratch folder is kept when the test fails, for its
screenshot. Exits with the runner's status.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "runtime", "qml", "app", "app_fixtures.py")


def first_map_qml(page):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    for block in re.findall(r"^```qml\n(.*?)^```", text, re.S | re.M):
        if block.startswith("// FirstMap.qml\n"):
            return block
    raise SystemExit("%s has no QML block starting with \"// FirstMap.qml\"" % page)


def run(page, maker, runner, environment=None):
    scratch = tempfile.mkdtemp(prefix="first-map-")
    with open(os.path.join(scratch, "FirstMap.qml"), "w", encoding="utf-8") as f:
        f.write(first_map_qml(page))
    shutil.copy(os.path.join(HERE, "tst_first_map.qml"), scratch)
    subprocess.run([sys.executable, FIXTURES, maker, os.path.join(scratch, "data")], check=True,
                   stdout=subprocess.DEVNULL)
    status = subprocess.run(runner + ["-input", os.path.join(scratch, "tst_first_map.qml")],
                            env=environment).returncode
    if status == 0:
        shutil.rmtree(scratch)
    else:
        print("first map: kept %s" % scratch)
    return status


if __name__ == "__main__":
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    sys.exit(run(sys.argv[1], sys.argv[2], sys.argv[3:]))
