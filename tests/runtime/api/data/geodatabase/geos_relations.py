"""GEOS's answers for the local spatial query oracle test.

Usage: geos_relations.py <cases file>
The file holds lines "row|<table>|<id>|<WKT>" and "query|<n>|<WKT>". For
every query, table and relation one line is printed,
"<n>|<table>|<relation>|<ids>", the ids (comma separated, ascending) of the
table's rows for which the relation holds with the row's shape first:
Intersects, Touches, Contains (the row contains the query), Crosses, Within
(the row lies within the query), Overlaps, and EnvelopeIntersects for boxes
that meet or touch. GEOS answers through GDAL's ogr module, and sees the
shapes exactly as written.
"""

import sys

from osgeo import ogr

ogr.UseExceptions()


def boxes_meet(a, b):
    # ogr envelopes are (minx, maxx, miny, maxy).
    return a[0] <= b[1] and b[0] <= a[1] and a[2] <= b[3] and b[2] <= a[3]


def main():
    rows = {}
    queries = []
    for line in open(sys.argv[1]):
        parts = line.rstrip("\n").split("|")
        if parts[0] == "row":
            rows.setdefault(parts[1], []).append((int(parts[2]), ogr.CreateGeometryFromWkt(parts[3])))
        elif parts[0] == "query":
            queries.append((parts[1], ogr.CreateGeometryFromWkt(parts[2])))
    relations = [
        ("Intersects", lambda r, q: r.Intersects(q)),
        ("Touches", lambda r, q: r.Touches(q)),
        ("Contains", lambda r, q: r.Contains(q)),
        ("Crosses", lambda r, q: r.Crosses(q)),
        ("Within", lambda r, q: r.Within(q)),
        ("Overlaps", lambda r, q: r.Overlaps(q)),
        ("EnvelopeIntersects", lambda r, q: boxes_meet(r.GetEnvelope(), q.GetEnvelope())),
    ]
    for number, query in queries:
        for table in sorted(rows):
            for name, holds in relations:
                ids = sorted(i for i, shape in rows[table] if holds(shape, query))
                print("%s|%s|%s|%s" % (number, table, name, ",".join(str(i) for i in ids)))


if __name__ == "__main__":
    main()
