#!/usr/bin/env python3
"""Seeds of the compact bundle fuzz target: the level-1 bundle of each
generated cache kind, as a 4-byte bundle length, the bundle and its index.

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
