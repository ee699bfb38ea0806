#!/usr/bin/env python3
"""What render_case writes: --check of a case whose expected image differs
exits 1 and leaves actual.png and diff.png in the failures folder; --update
writes the candidate and the review image beside the case and leaves
expected.png alone; a case whose image matches checks with exit 0. A case's
colour samples are judged besides its image: the same sampled case with one
sample's colour changed (the image untouched) fails with exit 1 and a line
naming that sample."""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile


def run(runner, *args, env=None):
    return subprocess.run([runner, *args], capture_output=True, text=True, timeout=60, env=env)


def check_outputs(runner, source, scratch, env, problems):
    case = scratch / "cim" / "canvas" / source.name
    shutil.copytree(source, case)
    if run(runner, "--check", str(case / "case.json"), env=env).returncode != 0:
        problems.append("the reviewed case does not check")
    # Another case's image as the expected one.
    expected = case / "expected.png"
    reviewed = expected.read_bytes()
    shutil.copy(source.parent / "gradient_black" / "expected.png", expected)
    failed = run(runner, "--check", str(case / "case.json"), env=env)
    failures = scratch / "failures" / "cim" / "canvas" / source.name
    if failed.returncode != 1 or "interior pixels beyond tolerance" not in failed.stdout:
        problems.append(f"a mismatch gives exit {failed.returncode}: {failed.stdout!r}")
    for name in ("actual.png", "diff.png"):
        if not (failures / name).read_bytes().startswith(b"\x89PNG"):
            problems.append(f"no {name} for a mismatch")
    expected.write_bytes(reviewed)
    if run(runner, "--update", str(case / "case.json")).returncode != 0:
        problems.append("--update fails")
    if expected.read_bytes() != reviewed:
        problems.append("--update changed expected.png")
    for name in ("expected.candidate.png", "review.png"):
        if not (case / name).exists():
            problems.append(f"--update wrote no {name}")
    if (case / "expected.candidate.png").read_bytes() != reviewed:
        problems.append("the candidate of an unchanged drawing differs from the reviewed image")


def check_samples(runner, source, scratch, env, problems):
    case = scratch / "cim" / "placements" / source.name
    shutil.copytree(source, case)
    checked = run(runner, "--check", str(case / "case.json"), env=env)
    if checked.returncode != 0:
        problems.append(f"the reviewed sampled case does not check: {checked.stdout!r}")
    document = json.loads((case / "case.json").read_text(encoding="utf-8"))
    x, y, colour, tolerance = document["samples"][0]
    document["samples"][0] = [x, y, [255 - c for c in colour[:3]] + [colour[3]], tolerance]
    (case / "case.json").write_text(json.dumps(document), encoding="utf-8")
    failed = run(runner, "--check", str(case / "case.json"), env=env)
    if failed.returncode != 1 or f"sample ({x}, {y}):" not in failed.stdout:
        problems.append(f"a missed sample gives exit {failed.returncode}: {failed.stdout!r}")
    if "expected.png: 0 of" not in failed.stdout:
        problems.append(f"the image of the sampled case should still match: {failed.stdout!r}")


def main():
    runner, canvas_case, sampled_case = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        scratch = pathlib.Path(folder)
        env = dict(os.environ, TALLYFORM_RENDER_FAILURES=str(scratch / "failures"))
        check_outputs(runner, canvas_case, scratch, env, problems)
        check_samples(runner, sampled_case, scratch, env, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
