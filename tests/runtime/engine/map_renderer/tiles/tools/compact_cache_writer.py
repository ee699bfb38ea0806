#!/usr/bin/env python3
"""Writes a compact tile cache from the file layout alone, reads it back
with a reader of its own and lists every tile it holds.

    compact_cache_writer.py OUT KIND

KIND is one of: full5 (every index block stored, 5-byte offsets),
sparse4 and sparse8 (blocks 0 and 3 of 16 stored, a presence bitmap,
4- and 8-byte offsets), tpk_stored (full5 packed with "zip -0") and
tpk_zip64_end (full5 packed with "zip -0 -fz": ZIP64 end record and
locator, the directory offset only there), tpk_zip64 (full5 with a mapserver.json and an 8 × 8 thumbnail.png, packed
with zipfile, every entry forced to ZIP64).

OUT receives tree/Layers (the cache root: conf.xml, conf.cdi, _alllayers),
cache.tpk for the package kinds, and manifest.txt: one line per tile
asked for, "level row column hex" with the tile's bytes, or "-" for none.
"""

import os
import struct
import subprocess
import sys
import zipfile
import zlib

PACKET = 128
TILE = 16
BLOCK_ENTRIES = 1024


def png(rgba, size=TILE):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    row = b"\x00" + bytes(rgba) * size
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * size)) + chunk(b"IEND", b""))


def colour(level, row, column):
    return (40 * level % 256, (row * 7) % 256, (column * 13) % 256, 255)


def tile_number(row, column, first_row, first_column):
    return (row - first_row) + (column - first_column) * PACKET + 1


def write_bundle(folder, level, first_row, first_column, tiles, entry_size, stored_blocks):
    """tiles: {(row, column): bytes}. stored_blocks: the blocks kept in the
    index, or None for all of them."""
    total_blocks = PACKET * PACKET // BLOCK_ENTRIES
    records = bytearray()
    header_record_offset = 40
    header_record = struct.pack("<4i", first_row, first_row + PACKET - 1, first_column, first_column + PACKET - 1)
    records += struct.pack("<i", len(header_record)) + header_record
    offsets = {}
    for (row, column), data in sorted(tiles.items()):
        offsets[tile_number(row, column, first_row, first_column)] = 40 + len(records)
        records += struct.pack("<i", len(data)) + data
    largest = max([len(d) for d in tiles.values()] + [16])
    header = struct.pack("<iiiiqqq", 3, len(tiles), largest, entry_size, 0, 0, header_record_offset)
    name = "R%04xC%04x" % (first_row, first_column)
    with open(os.path.join(folder, name + ".bundle"), "wb") as f:
        f.write(header + records)

    present = list(range(total_blocks)) if stored_blocks is None else sorted(stored_blocks)
    index = bytearray(struct.pack("<iiii", 3, len(present), PACKET * PACKET, entry_size))
    for block in present:
        for slot in range(BLOCK_ENTRIES):
            index += offsets.get(block * BLOCK_ENTRIES + slot + 1, 0).to_bytes(entry_size, "little")
    if stored_blocks is None:
        index += struct.pack("<iiii", 0, total_blocks, total_blocks, 0)
    else:
        words = [0] * ((total_blocks + 31) // 32)
        for block in present:
            words[block // 32] |= 1 << (block % 32)
        index += struct.pack("<iiii", len(words), total_blocks, len(present), 0)
        index += struct.pack("<%dI" % len(words), *words)
    with open(os.path.join(folder, name + ".bundlx"), "wb") as f:
        f.write(index)


def read_tile(root, level, row, column):
    """The independent reader: the tile's bytes, or None."""
    first_row, first_column = PACKET * (row // PACKET), PACKET * (column // PACKET)
    base = os.path.join(root, "_alllayers", "L%02d" % level, "R%04xC%04x" % (first_row, first_column))
    if not os.path.exists(base + ".bundle"):
        return None
    index = open(base + ".bundlx", "rb").read()
    _, stored, entries, size = struct.unpack_from("<iiii", index, 0)
    words, total, present, _ = struct.unpack_from("<iiii", index, 16 + stored * BLOCK_ENTRIES * size)
    bitmap = struct.unpack_from("<%dI" % words, index, 16 + stored * BLOCK_ENTRIES * size + 16)
    number = tile_number(row, column, first_row, first_column)
    if number > entries:
        return None
    block, slot = divmod(number - 1, BLOCK_ENTRIES)
    if present == total:
        position = block
    elif bitmap[block // 32] >> (block % 32) & 1:
        position = sum(1 for b in range(block) if bitmap[b // 32] >> (b % 32) & 1)
    else:
        return None
    at = 16 + position * BLOCK_ENTRIES * size + slot * size
    offset = int.from_bytes(index[at:at + size], "little")
    if offset == 0:
        return None
    bundle = open(base + ".bundle", "rb").read()
    (length,) = struct.unpack_from("<i", bundle, offset)
    return bundle[offset + 4:offset + 4 + length]


CONF = """<?xml version="1.0" encoding="utf-8"?>
<CacheInfo><TileCacheInfo><SpatialReference><WKID>3857</WKID></SpatialReference>
<TileOrigin><X>0</X><Y>{origin_y}</Y></TileOrigin><TileCols>{tile}</TileCols><TileRows>{tile}</TileRows><DPI>96</DPI>
<LODInfos>
<LODInfo><LevelID>0</LevelID><Scale>2000</Scale><Resolution>2</Resolution></LODInfo>
<LODInfo><LevelID>1</LevelID><Scale>1000</Scale><Resolution>1</Resolution></LODInfo>
</LODInfos></TileCacheInfo>
<TileImageInfo><CacheTileFormat>PNG</CacheTileFormat></TileImageInfo>
<CacheStorageInfo><StorageFormat>vexaMapCacheStorageModeCompact</StorageFormat><PacketSize>{packet}</PacketSize>
</CacheStorageInfo></CacheInfo>
"""

CDI = """<EnvelopeN><XMin>0</XMin><YMin>0</YMin><XMax>{size}</XMax><YMax>{size}</YMax></EnvelopeN>"""


def main():
    out, kind = sys.argv[1], sys.argv[2]
    entry_size = {"sparse4": 4, "sparse8": 8}.get(kind, 5)
    stored = [0, 3] if kind.startswith("sparse") else None
    root = os.path.join(out, "tree", "Layers")
    # Level 1: block (0, 0) holds the tiles of the first columns, block 0
    # of the index, and of columns 24-31 (block 3); column 9 (block 1) only
    # in a full index. Block (0, 128) holds one tile. Level 0 holds its
    # top-left tile.
    wanted = {1: [(0, 0), (0, 1), (5, 2), (127, 7), (3, 9), (0, 24), (100, 31), (2, 130)], 0: [(0, 0)]}
    for level, cells in wanted.items():
        folder = os.path.join(root, "_alllayers", "L%02d" % level)
        os.makedirs(folder, exist_ok=True)
        blocks = {}
        for row, column in cells:
            blocks.setdefault((PACKET * (row // PACKET), PACKET * (column // PACKET)), {})[(row, column)] = png(
                colour(level, row, column))
        for (first_row, first_column), tiles in blocks.items():
            write_bundle(folder, level, first_row, first_column, tiles, entry_size, stored)
    with open(os.path.join(root, "conf.xml"), "w") as f:
        f.write(CONF.format(origin_y=TILE * 2 * 256, tile=TILE, packet=PACKET))
    with open(os.path.join(root, "conf.cdi"), "w") as f:
        f.write(CDI.format(size=TILE * 2 * 256))

    # Asked for beside the tiles: an empty slot of a stored block, a tile of
    # a block the index leaves out, a bundle that does not exist.
    asked = [(level, row, column) for level, cells in wanted.items() for row, column in cells]
    asked += [(1, 1, 0), (1, 0, 40), (1, 300, 300), (2, 0, 0)]
    with open(os.path.join(out, "manifest.txt"), "w") as f:
        for level, row, column in asked:
            data = read_tile(root, level, row, column)
            if data is not None and data != png(colour(level, row, column)):
                sys.exit("read back %d %d %d differs from what was written" % (level, row, column))
            f.write("%d %d %d %s\n" % (level, row, column, "-" if data is None else data.hex()))

    if kind in ("tpk_stored", "tpk_zip64_end"):
        options = ["-0"] if kind == "tpk_stored" else ["-0", "-fz"]
        subprocess.check_call(["zip"] + options + ["-r", "-q", os.path.join(os.path.abspath(out), "cache.tpk"), "Layers"],
                              cwd=os.path.join(out, "tree"))
    elif kind == "tpk_zip64":
        # Only this package describes itself and carries a thumbnail.
        with open(os.path.join(root, "mapserver.json"), "w") as f:
            f.write('{"contents":{"minScale":1000,"maxScale":500000},'
                    '"resources":[{"name":"legend","contents":{"layers":[]}}]}')
        with open(os.path.join(root, "thumbnail.png"), "wb") as f:
            f.write(png((1, 2, 3, 255), 8))
        with zipfile.ZipFile(os.path.join(out, "cache.tpk"), "w", zipfile.ZIP_STORED) as archive:
            for folder, _, files in sorted(os.walk(root)):
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    arcname = os.path.relpath(path, os.path.join(out, "tree"))
                    with archive.open(arcname, "w", force_zip64=True) as entry:
                        entry.write(open(path, "rb").read())


if __name__ == "__main__":
    main()
