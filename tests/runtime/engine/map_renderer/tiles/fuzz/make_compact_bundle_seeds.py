#!/usr/bin/env python3
"""Seeds of the compact bundle fuzz target: the level-1 bundle of each
generated cache kind, as a 4-byte bundle length, the bundle and its index;
and the full bundle with an index of 150 bytes whose trailer claims a bitmap
of 6.2 GB (under the fuzzer's memory limit a reader that sizes the bitmap
before it checks the file fails at once), or 2^31 - 1 blocks all present.

    make_compact_bundle_seeds.py WRITER SCRATCH CORPUS
"""

import os
import struct
import subprocess
import sys

writer, scratch, corpus = sys.argv[1:4]
os.makedirs(corpus, exist_ok=True)
for kind in ("full5", "sparse4", "sparse8"):
    out = os.path.join(scratch, kind)
    subprocess.check_call([sys.executable, writer, out, kind])
    base = os.path.join(out, "tree", "Layers", "_alllayers", "L01", "R0000C0000")
    bundle = open(base + ".bundle", "rb").read()
    index = open(base + ".bundlx", "rb").read()
    with open(os.path.join(corpus, kind), "wb") as f:
        f.write(struct.pack("<I", len(bundle)) + bundle + index)

full = open(os.path.join(corpus, "full5"), "rb").read()
full_bundle = full[: 4 + struct.unpack("<I", full[:4])[0]]
for name, words, total, present in (
    ("bitmap_of_6_gb", 1550000000, 16, 16),
    ("all_of_2_31_blocks_present", 1, 0x7FFFFFFF, 0x7FFFFFFF),
):
    index = struct.pack("<4i", 3, 0, 0, 5) + struct.pack("<4I", words, total, present, 0)
    with open(os.path.join(corpus, name), "wb") as f:
        f.write(full_bundle + index.ljust(150, b"\0"))
