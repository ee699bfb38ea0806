#!/usr/bin/env python3
"""Descriptions qml_app_fixtures must refuse: each exits non-zero with a
message naming the fault, and leaves no basemap package behind. The good
description's geodatabases hold its streets and parcels (read with sqlite3).

    fixture_refusals.py FIXTURE_MAKER
"""

import copy
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

GOOD = {
    "spatialReference": 3857,
    "tiles": {"levels": 2, "color": [10, 20, 30]},
    "nodes": [{"id": 1, "x": 0, "y": 0}, {"id": 2, "x": 100, "y": 0}],
    "streets": [{"id": 1, "from": 1, "to": 2, "name": "Alder Street", "left": [1, 99], "right": [2, 98]}],
    "parcels": [{"id": 1, "use": "park", "ring": [[10, 10], [90, 10], [90, 90], [10, 10]]}],
    "uses": {"park": [0, 200, 0]},
}


def changed(path, value):
    description = copy.deepcopy(GOOD)
    target = description
    for key in path[:-1]:
        target = target[key]
    target[path[-1]] = value
    return description


# (what, description or raw text, a word the message holds)
CASES = [
    ("unknown node", changed(["streets", 0, "to"], 7), "node 7 is unknown"),
    ("zero-length street", changed(["nodes", 1], {"id": 2, "x": 0, "y": 0}), "zero length"),
    ("two-point ring", changed(["parcels", 0, "ring"], [[0, 0], [5, 5], [0, 0]]), "fewer than three"),
    ("levels above 20", changed(["tiles", "levels"], 21), "tiles.levels"),
    ("no levels", changed(["tiles", "levels"], 0), "tiles.levels"),
    ("use without a colour", changed(["parcels", 0, "use"], "farm"), "no colour"),
    ("channel above 255", changed(["tiles", "color"], [10, 20, 300]), "0 to 255"),
    ("other spatial reference", changed(["spatialReference"], 4326), "3857"),
    ("not JSON", "{\"tiles\": ", "not JSON"),
    ("no streets", changed(["streets"], []), "no street"),
    # Twenty levels over nodes a world apart would be billions of tiles.
    ("twenty levels over the world", dict(changed(["tiles", "levels"], 20), nodes=[
        {"id": 1, "x": -2e7, "y": -1.9e7}, {"id": 2, "x": 2e7, "y": 1.9e7}]), "tiles over"),
]


def run(maker, folder, description):
    path = os.path.join(folder, "description.json")
    with open(path, "w") as f:
        f.write(description if isinstance(description, str) else json.dumps(description))
    out = os.path.join(folder, "out")
    result = subprocess.run([maker, path, out], capture_output=True, text=True, timeout=60)
    return result, os.path.exists(os.path.join(out, "basemap.tpk"))


def rows(path, sql):
    connection = sqlite3.connect(path)
    try:
        return connection.execute(sql).fetchall()
    finally:
        connection.close()


def written_layers(out):
    """What the good description's geodatabases hold, beside what it gave."""
    failures = []
    streets = rows(os.path.join(out, "streets.geodatabase"), "SELECT NAME, L_FROM, L_TO, R_FROM, R_TO FROM Streets")
    if streets != [("Alder Street", 1, 99, 2, 98)]:
        failures.append("Streets holds %r" % streets)
    parcels = rows(os.path.join(out, "parcels.geodatabase"), "SELECT OBJECTID, USE FROM Parcels")
    if parcels != [(1, "park")]:
        failures.append("Parcels holds %r" % parcels)
    for name in ("basemap.tpk", "streets.loc", "streets.locb", "streets.lox"):
        if not os.path.exists(os.path.join(out, name)):
            failures.append("no " + name)
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    maker = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        result, written = run(maker, folder, GOOD)
        if result.returncode != 0 or not written:
            failures.append("the good description: exit %d, %s" % (result.returncode, result.stderr.strip()))
        else:
            failures += written_layers(os.path.join(folder, "out"))
        # The deepest levels it takes cover only the description's area:
        # written in a few seconds, not for ever.
        started = time.monotonic()
        result, written = run(maker, folder, changed(["tiles", "levels"], 20))
        if result.returncode != 0 or not written or time.monotonic() - started > 30:
            failures.append("twenty levels: exit %d in %.1f s, %s"
                            % (result.returncode, time.monotonic() - started, result.stderr.strip()))
        for what, description, word in CASES:
            with tempfile.TemporaryDirectory() as case_folder:
                result, written = run(maker, case_folder, description)
                if result.returncode == 0 or word not in result.stderr or written:
                    failures.append("%s: exit %d, written %s, message %r"
                                    % (what, result.returncode, written, result.stderr.strip()))
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
