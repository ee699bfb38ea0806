#!/usr/bin/env python3
"""Shows map_scene.qml with Qt's own qmlscene, as a Qt developer would.

    qmlscene_map.py QMLSCENE IMPORT_DIR

The map must draw its tile package on the desktop OpenGL context qmlscene
gets by default (compatibility profile) and with --core-profile: the file
quits with 0 once it reads the tiles' colour at the map's centre. Neither run
may print a refused program or a dropped frame. Runs under the caller's X
server (xvfb-run).
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REFUSALS = ("lacks `main'", "Error compiling shader", "Error linking program", "A map frame was dropped",
            "The map cannot draw")


def main():
    qmlscene, imports = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        writer = os.path.join(HERE, "..", "..", "tools", "tile_package_writer.py")
        subprocess.run([sys.executable, writer, os.path.join(folder, "scene.tpk"), "3857"], check=True)
        scene = os.path.join(folder, "map_scene.qml")
        shutil.copy(os.path.join(HERE, "map_scene.qml"), scene)
        environment = dict(os.environ, QML2_IMPORT_PATH=imports)
        for options in ([], ["--core-profile"]):
            run = subprocess.run([qmlscene] + options + [scene], env=environment, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True, timeout=90)
            what = " ".join(["qmlscene"] + options)
            refused = [line for line in run.stdout.splitlines() if any(r in line for r in REFUSALS)]
            if run.returncode != 0 or refused:
                failures.append("%s: exit %d\n%s" % (what, run.returncode, run.stdout[-3000:]))
            else:
                print("%s: the map drew its tiles" % what)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
