#!/usr/bin/env python3
"""Converts every *.json (service JSON) of a folder to <file>.geojson with
GDAL's vector translation, the library ogr2ogr -f GeoJSON runs, in one
process: GDAL's start-up (about 0.07 processor seconds) is paid once, not
once a file.

    ogr_convert_all.py FOLDER
"""
import glob
import os
import sys

from osgeo import gdal


def main():
    gdal.UseExceptions()
    for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
        gdal.VectorTranslate(path + ".geojson", "ESRIJSON:" + path, format="GeoJSON")


if __name__ == "__main__":
    main()
