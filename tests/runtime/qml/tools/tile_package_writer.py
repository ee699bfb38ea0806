#!/usr/bin/env python3
"""Writes a compact-cache tile package whose tiles are each one colour.

    tile_package_writer.py OUT.tpk WKID [--truncate BYTES]

WKID is 3857 (metres) or 4326 (degrees). The package holds three levels of
256-pixel tiles over a square of 4 x 4 tiles at level 0: resolutions 100,
50 and 25 map units a pixel for 3857, 0.001, 0.0005 and 0.00025 for 4326,
the tile origin at the square's top-left corner (0, 1024 x the level-0
resolution). The tile at (level, row, column) is opaque
(40 + 60 x level, 8 + 16 x row, 8 + 16 x column); tests compute the same
colour (Tile_package.h). --truncate keeps only the first BYTES of the
package, to make a damaged one.

The bundles are written by the engine tests' compact-cache writer
(tests/runtime/engine/map_renderer/tiles/tools).
"""

import os
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "engine", "map_renderer", "tiles", "tools"))

import compact_cache_writer as writer  # noqa: E402

TILE = 256
LEVELS = 3
TILES_AT_LEVEL_0 = 4
BASE_RESOLUTION = {3857: 100.0, 4326: 0.001}
# Scales at 96 dpi: metres a pixel / 0.0254 x 96; degrees taken at the
# equator's metres a degree.
METRES_PER_UNIT = {3857: 1.0, 4326: 111319.49079327357}


def colour(level, row, column):
    return (40 + 60 * level, 8 + 16 * row, 8 + 16 * column, 255)


CONF = """<?xml version="1.0" encoding="utf-8"?>
<CacheInfo><TileCacheInfo><SpatialReference><WKID>{wkid}</WKID></SpatialReference>
<TileOrigin><X>0</X><Y>{size}</Y></TileOrigin><TileCols>{tile}</TileCols><TileRows>{tile}</TileRows><DPI>96</DPI>
<LODInfos>
{lods}
</LODInfos></TileCacheInfo>
<TileImageInfo><CacheTileFormat>PNG</CacheTileFormat></TileImageInfo>
<CacheStorageInfo><StorageFormat>vexaMapCacheStorageModeCompact</StorageFormat><PacketSize>{packet}</PacketSize>
</CacheStorageInfo></CacheInfo>
"""

LOD = "<LODInfo><LevelID>{level}</LevelID><Scale>{scale!r}</Scale><Resolution>{resolution!r}</Resolution></LODInfo>"

CDI = "<EnvelopeN><XMin>0</XMin><YMin>0</YMin><XMax>{size!r}</XMax><YMax>{size!r}</YMax></EnvelopeN>"


def write_cache(root, wkid):
    base = BASE_RESOLUTION[wkid]
    lods = []
    for level in range(LEVELS):
        resolution = base / 2 ** level
        scale = resolution * METRES_PER_UNIT[wkid] / 0.0254 * 96
        lods.append(LOD.format(level=level, scale=scale, resolution=resolution))
        count = TILES_AT_LEVEL_0 * 2 ** level
        tiles = {(row, column): writer.png(colour(level, row, column), TILE)
                 for row in range(count) for column in range(count)}
        folder = os.path.join(root, "_alllayers", "L%02d" % level)
        os.makedirs(folder, exist_ok=True)
        writer.write_bundle(folder, level, 0, 0, tiles, 5, None)
    size = base * TILE * TILES_AT_LEVEL_0
    with open(os.path.join(root, "conf.xml"), "w") as f:
        f.write(CONF.format(wkid=wkid, size=size, tile=TILE, lods="\n".join(lods), packet=writer.PACKET))
    with open(os.path.join(root, "conf.cdi"), "w") as f:
        f.write(CDI.format(size=size))


def main():
    args = sys.argv[1:]
    truncate = None
    if "--truncate" in args:
        at = args.index("--truncate")
        truncate = int(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2 or int(args[1]) not in BASE_RESOLUTION:
        sys.exit(__doc__)
    out, wkid = args[0], int(args[1])
    with tempfile.TemporaryDirectory() as tree:
        root = os.path.join(tree, "Layers")
        write_cache(root, wkid)
        with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as archive:
            for folder, _, files in sorted(os.walk(root)):
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    archive.write(path, os.path.relpath(path, tree))
    if truncate is not None:
        with open(out, "r+b") as f:
            f.truncate(truncate)


if __name__ == "__main__":
    main()
