#!/usr/bin/env python3
"""Fails for any expected.png under the render folder whose SHA-256 is not the
one its REVIEWED line records. A line reads:
<kind>/<name> <sha256> <reviewer> <date> <what was checked>"""
import hashlib
import pathlib
import sys


def main():
    root = pathlib.Path(sys.argv[1])
    reviewed = {}
    listing = root / "REVIEWED"
    if listing.exists():
        for number, line in enumerate(listing.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split(None, 4)
            if len(fields) < 5:
                print(f"REVIEWED:{number}: needs <case> <sha256> <reviewer> <date> <what was checked>")
                return 1
            reviewed[fields[0]] = fields[1]
    failures = 0
    for image in sorted(root.glob("**/expected.png")):
        case = image.parent.relative_to(root).as_posix()
        digest = hashlib.sha256(image.read_bytes()).hexdigest()
        if reviewed.get(case) != digest:
            print(f"{case}/expected.png: not reviewed at this content (sha256 {digest})")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
