#!/usr/bin/env python3
"""The runner judges a case's "samples" besides its image: a reviewed case
checks, and the same case with one sample's colour changed (the image
untouched) fails with exit 1 and a line naming that sample."""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile


def run(runner, *args, env=None):
    return subprocess.run([runner, *args], capture_output=True, text=True, timeout=60, env=env)


def main():
    runner, source = sys.argv[1], pathlib.Path(sys.argv[2])
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        case = pathlib.Path(scratch) / "cim" / "placements" / source.name
        shutil.copytree(source, case)
        env = dict(os.environ, TALLYFORM_RENDER_FAILURES=str(pathlib.Path(scratch) / "failures"))
        checked = run(runner, "--check", str(case / "case.json"), env=env)
        if checked.returncode != 0:
            problems.append(f"the reviewed case does not check: {checked.stdout!r}")
        document = json.loads((case / "case.json").read_text(encoding="utf-8"))
        x, y, colour, tolerance = document["samples"][0]
        document["samples"][0] = [x, y, [255 - c for c in colour[:3]] + [colour[3]], tolerance]
        (case / "case.json").write_text(json.dumps(document), encoding="utf-8")
        failed = run(runner, "--check", str(case / "case.json"), env=env)
        if failed.returncode != 1 or f"sample ({x}, {y}):" not in failed.stdout:
            problems.append(f"a missed sample gives exit {failed.returncode}: {failed.stdout!r}")
        if "0 of" not in failed.stdout.split("interior pixels")[0]:
            problems.append(f"the image itself should still match: {failed.stdout!r}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
