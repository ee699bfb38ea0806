"""GDAL's answers for the engine's spatial SQL oracle test.

Usage: gdal_oracle.py <GeoPackage> <table>
Prints one line per row of the table, "row|<fid>|ST_MinX|ST_MaxX|ST_MinY|
ST_MaxY|ST_SRID|ST_IsEmpty|ST_GeometryType" from GDAL's own SQL functions,
then one line per R-tree entry, "box|<id>|minx|maxx|miny|maxy". Doubles are
written by SQLite with 17 digits, so they read back exactly, and GDAL never
guesses a column's type from its first rows; NULL is "NULL".
"""

import sys

from osgeo import ogr

ogr.UseExceptions()


def text(value):
    return "NULL" if value is None else str(value)


def exact(expression):
    return "CASE WHEN %s IS NULL THEN 'NULL' ELSE printf('%%!.17g', %s) END" % (expression, expression)


def print_rows(dataset, sql, kind, key_is_fid):
    # GDAL takes a table's integer primary key as the feature's id, not as a
    # field.
    layer = dataset.ExecuteSQL(sql)
    try:
        for feature in layer:
            values = [feature.GetField(i) for i in range(feature.GetFieldCount())]
            if key_is_fid:
                values.insert(0, feature.GetFID())
            print("|".join([kind] + [text(v) for v in values]))
    finally:
        dataset.ReleaseResultSet(layer)


def main():
    path, table = sys.argv[1], sys.argv[2]
    dataset = ogr.Open(path, 0)
    geometry = dataset.GetLayerByName(table).GetGeometryColumn()
    g = '"%s"' % geometry
    extents = ", ".join(exact("%s(%s)" % (f, g)) for f in ("ST_MinX", "ST_MaxX", "ST_MinY", "ST_MaxY"))
    print_rows(dataset,
               "SELECT fid, %s, ST_SRID(%s), ST_IsEmpty(%s), ST_GeometryType(%s) FROM \"%s\" ORDER BY fid"
               % (extents, g, g, g, table), "row", True)
    box = ", ".join(exact(c) for c in ("minx", "maxx", "miny", "maxy"))
    print_rows(dataset,
               "SELECT id, %s FROM \"rtree_%s_%s\" ORDER BY id" % (box, table, geometry), "box", False)


if __name__ == "__main__":
    main()
