"""GDAL's answers for the engine's shapefile oracle test.

Usage: shapefile_oracle.py <shapefile> [xmin,ymin,xmax,ymax ...]
Prints, for every feature GDAL reads (deleted dBASE records are not
features), "row|<fid>|<minx>|<maxx>|<miny>|<maxy>|<value>|..." with doubles
as repr (exact), dates as YYYY-MM-DD and NULL for a null field, then
"vertex|<fid>|x y z;x y z;..." with every vertex in GDAL's order. For each
window it prints "window|<k>|<fid> ..." with the features that
SetSpatialFilterRect returns (through the .sbn when there is one) and
"hit|<k>|<fid> ..." with those whose geometry intersects the window.
"""

import sys

from osgeo import gdal, ogr

ogr.UseExceptions()


def text(value):
    if value is None:
        return "NULL"
    if isinstance(value, float):
        return repr(value)
    return str(value)


def field_text(feature, i, kind):
    if not feature.IsFieldSetAndNotNull(i):
        return "NULL"
    if kind == ogr.OFTDate:
        year, month, day = feature.GetFieldAsDateTime(i)[:3]
        return "%04d-%02d-%02d" % (year, month, day)
    return text(feature.GetField(i))


def vertices(geometry, out):
    if geometry.GetGeometryCount() > 0:
        for i in range(geometry.GetGeometryCount()):
            vertices(geometry.GetGeometryRef(i), out)
        return
    for i in range(geometry.GetPointCount()):
        out.append("%r %r %r" % (geometry.GetX(i), geometry.GetY(i), geometry.GetZ(i)))


def main():
    dataset = ogr.Open(sys.argv[1], 0)
    layer = dataset.GetLayer(0)
    definition = layer.GetLayerDefn()
    kinds = [definition.GetFieldDefn(i).GetType() for i in range(definition.GetFieldCount())]
    for feature in layer:
        geometry = feature.GetGeometryRef()
        values = [field_text(feature, i, kinds[i]) for i in range(len(kinds))]
        if geometry is None or geometry.IsEmpty():
            print("|".join(["row", str(feature.GetFID()), "NULL", "NULL", "NULL", "NULL"] + values))
            continue
        box = geometry.GetEnvelope()
        print("|".join(["row", str(feature.GetFID())] + [repr(b) for b in box] + values))
        points = []
        vertices(geometry, points)
        print("vertex|%d|%s" % (feature.GetFID(), ";".join(points)))
    # Through a spatial index GDAL reports each deleted record it meets as an
    # error and passes over it.
    ogr.DontUseExceptions()
    gdal.PushErrorHandler("CPLQuietErrorHandler")
    for k, window in enumerate(sys.argv[2:]):
        xmin, ymin, xmax, ymax = (float(v) for v in window.split(","))
        layer.SetSpatialFilterRect(xmin, ymin, xmax, ymax)
        print("window|%d|%s" % (k, " ".join(str(f.GetFID()) for f in layer)))
        layer.SetSpatialFilter(None)
        ring = ogr.CreateGeometryFromWkt("POLYGON ((%r %r,%r %r,%r %r,%r %r,%r %r))" % (
            xmin, ymin, xmin, ymax, xmax, ymax, xmax, ymin, xmin, ymin))
        print("hit|%d|%s" % (k, " ".join(
            str(f.GetFID()) for f in layer if f.GetGeometryRef() is not None and f.GetGeometryRef().Intersects(ring))))
        layer.ResetReading()


if __name__ == "__main__":
    try:
        main()
    except RuntimeError:
        sys.stderr.write("GDAL: %s\n" % gdal.GetLastErrorMsg())
        raise
