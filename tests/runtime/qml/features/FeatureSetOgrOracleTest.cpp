// FeatureSet beside GDAL's reader of the same service JSON (translated to
// GeoJSON as ogr2ogr does, all files in one process): generated sets of points, polylines and polygons with integer,
// double, text, date and object-id fields and ids around 2^53 agree on the
// count, the object ids (exact decimal texts), the field names, every
// attribute and the area or length of every geometry (GEOS, 1e-9 relative).
// GDAL knows none of this system's field type names and reads every value
// as text, which keeps 64-bit ids exact.

#include "FeaturesFixture.h"

#include "features/QmlFeatureSet.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"

#include "core/QmlJsonUtility.h"

#include <geos_c.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>

namespace {

// The JSON text together with what the generator knows about it, so that the test can check the
// type and the fields against values that were not parsed back. fieldTypes is in the order of the
// fields in the JSON.
struct GeneratedSet
{
    QString json;
    int geometryType = 0;
    QStringList fieldTypes;
};

// Gives low up to but not including high, as generateDouble() stays below 1.
double between(QRandomGenerator& random, double low, double high)
{
    return low + random.generateDouble() * (high - low);
}

// 17 significant digits bring any finite double back unchanged when read: 0.1 is written as
// 0.10000000000000001.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

GeneratedSet generate(QRandomGenerator& random)
{
    GeneratedSet set;
    const int kind = int(random.bounded(3));
    const char* const types[] = { "vexaGeometryPoint", "vexaGeometryPolyline", "vexaGeometryPolygon" };
    // This is compared with the set's geometry type as an int and must follow the order of types
    // above: kind 2 gives "vexaGeometryPolygon" and 6.
    set.geometryType = kind == 0 ? 1 : kind == 1 ? 5 : 6;
    set.fieldTypes = QStringList { "vexaFieldTypeOID", "vexaFieldTypeInteger", "vexaFieldTypeDouble",
        "vexaFieldTypeString", "vexaFieldTypeDate" };
    QStringList features;
    // One to five features, never none: the test reads GDAL's field names from the first feature.
    const int count = 1 + int(random.bounded(5));
    for (int f = 0; f < count; ++f) {
        // The ids run from 2^53 - 2 to 2^53 + 22, across the point where doubles stop holding
        // every integer. With f = 3 and no offset the id is 9007199254740993, which a double would
        // turn into ...992. The offsets are 0, 10 or 20 and f stays below 5, so no two ids in a
        // set are equal.
        const qint64 id = (qint64(1) << 53) - 2 + f + qint64(random.bounded(3)) * 10;
        const double x = between(random, -1e6, 1e6);
        const double y = between(random, -1e6, 1e6);
        // Width and height are at least 1, so that no line or polygon collapses to a length or
        // area of zero.
        const double w = between(random, 1.0, 5e4);
        const double h = between(random, 1.0, 5e4);
        // The line goes along the width and then the height, so its length is w + h. The ring is
        // closed and runs clockwise from (x, y), with the area w * h.
        QString geometry;
        if (kind == 0)
            geometry = QStringLiteral(R"({"x":%1,"y":%2})").arg(number(x), number(y));
        else if (kind == 1)
            geometry = QStringLiteral(R"({"paths":[[[%1,%2],[%3,%2],[%3,%4]]]})")
                           .arg(number(x), number(y), number(x + w), number(y + h));
        else
            geometry = QStringLiteral(R"({"rings":[[[%1,%2],[%1,%4],[%3,%4],[%3,%2],[%1,%2]]]})")
                           .arg(number(x), number(y), number(x + w), number(y + h));
        // The date is in milliseconds and moves in whole seconds, so dropping fractions of a
        // second would not show. The "s" texts are "t0", "t1" and so on.
        features << QStringLiteral(R"({"attributes":{"OBJECTID":%1,"i":%2,"d":%3,"s":"t%4","t":%5},"geometry":%6})")
                        .arg(id)
                        .arg(int(random.bounded(-100000, 100000)))
                        .arg(number(between(random, -1e3, 1e3)))
                        .arg(f)
                        .arg(qint64(1.5e12) + qint64(random.bounded(1000000)) * 1000)
                        .arg(geometry);
    }
    QStringList fields;
    const QStringList names { "OBJECTID", "i", "d", "s", "t" };
    for (int i = 0; i < names.size(); ++i)
        fields << QStringLiteral(R"({"name":"%1","type":"%2"})").arg(names[i], set.fieldTypes[i]);
    // All three texts are filled in by one arg() call, so the inserted fields and features are not
    // searched for markers again.
    set.json = QStringLiteral(R"({"objectIdFieldName":"OBJECTID","geometryType":"%1","spatialReference":{"wkid":3857},"fields":[%2],"features":[%3]})")
                   .arg(QLatin1String(types[kind]), fields.join(','), features.join(','));
    return set;
}

// Area of polygons, length of lines, 0 for points.
double measure(GEOSContextHandle_t geos, const QString& geoJson)
{
    GEOSGeoJSONReader* reader = GEOSGeoJSONReader_create_r(geos);
    // The geometry does not depend on the reader, which can go before the result is checked. Text
    // that GEOS can't read gives NaN, and as NaN fails every comparison, the set then can't count
    // as agreed.
    GEOSGeometry* geometry = GEOSGeoJSONReader_readGeometry_r(geos, reader, geoJson.toUtf8().constData());
    GEOSGeoJSONReader_destroy_r(geos, reader);
    if (!geometry)
        return std::nan("");
    double value = 0;
    // GEOSLength_r would give a polygon's perimeter, so polygons have to be told apart first.
    if (GEOSGeomTypeId_r(geos, geometry) == GEOS_POLYGON || GEOSGeomTypeId_r(geos, geometry) == GEOS_MULTIPOLYGON)
        GEOSArea_r(geos, geometry, &value);
    else
        GEOSLength_r(geos, geometry, &value);
    GEOSGeom_destroy_r(geos, geometry);
    return value;
}

// Our geometry's JSON as GeoJSON for GEOS.
QString geoJsonOf(const QVariantMap& geometry)
{
    QJsonObject object;
    // The keys decide the type. A list of paths has the same nesting as the coordinates of a
    // MultiLineString, and the generator's single ring that of a Polygon, so both are copied
    // unchanged.
    if (geometry.contains("rings")) {
        object["type"] = "Polygon";
        object["coordinates"] = QJsonArray::fromVariantList(geometry.value("rings").toList());
    } else if (geometry.contains("paths")) {
        object["type"] = "MultiLineString";
        object["coordinates"] = QJsonArray::fromVariantList(geometry.value("paths").toList());
    } else {
        object["type"] = "Point";
        object["coordinates"] = QJsonArray { geometry.value("x").toDouble(), geometry.value("y").toDouble() };
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString attributeText(const QVariant& value)
{
    // GDAL's side holds the date as the text of its milliseconds, so a QDateTime is turned back
    // into that number. An id held as a double would take the next branch and show its lost digit
    // in the comparison.
    if (value.userType() == QMetaType::QDateTime)
        return QString::number(value.toDateTime().toMSecsSinceEpoch());
    if (value.userType() == QMetaType::Double)
        return number(value.toDouble());
    return value.toString();
}

} // namespace

TEST_F(FeaturesFixture, featureSetsAgreeWithGdal)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The fixed seed gives the same 100 sets on every run.
    QRandomGenerator random(236);
    std::vector<GeneratedSet> sets;
    for (int i = 0; i < 100; ++i) {
        sets.push_back(generate(random));
        // The file closes at the end of each pass, which writes out its content before the
        // converter starts.
        QFile file(folder.filePath(QStringLiteral("set%1.json").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sets.back().json.toUtf8());
    }
    QProcess gdal;
    gdal.start(QStringLiteral(TF_FEATURES_PYTHON3), { QStringLiteral(TF_FEATURES_OGR_CONVERT), folder.path() });
    // One run converts the whole folder, with five minutes to do so. The wait also returns false
    // when the process could not start.
    ASSERT_TRUE(gdal.waitForFinished(300000));
    ASSERT_EQ(gdal.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(gdal.exitCode(), 0) << gdal.readAllStandardError().toStdString();

    GEOSContextHandle_t geos = GEOS_init_r();
    int agreed = 0;
    for (int i = 0; i < int(sets.size()); ++i) {
        SCOPED_TRACE(sets[std::size_t(i)].json.toStdString());
        QFile file(folder.filePath(QStringLiteral("set%1.json.geojson").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // This array hides the process of the same name. A file that is not JSON gives an empty
        // array, which the count check below then reports.
        const QJsonArray gdal = QJsonDocument::fromJson(file.readAll()).object().value("features").toArray();

        QmlFeatureSet set;
        // The text goes straight to the runtime set, as a script's map would already hold the ids
        // as doubles.
        set.rtFeatureSet()->setJson(sets[std::size_t(i)].json);
        ASSERT_EQ(set.count(), gdal.size());
        EXPECT_EQ(int(set.geometryType()), sets[std::size_t(i)].geometryType);
        QQmlListProperty<QmlField> fields = set.fields();
        ASSERT_EQ(fields.count(&fields), 5);
        // QJsonObject returns its keys sorted, so our names are sorted too before the comparison.
        // The types are checked inside the loop, while the order is still that of the fields.
        const QStringList gdalNames = gdal.first().toObject().value("properties").toObject().keys();
        QStringList ourNames;
        for (int f = 0; f < 5; ++f) {
            std::unique_ptr<QmlField> field(fields.at(&fields, f));
            ourNames << field->name();
            EXPECT_EQ(field->fieldTypeString(), sets[std::size_t(i)].fieldTypes[f]);
        }
        std::sort(ourNames.begin(), ourNames.end());
        EXPECT_EQ(ourNames, gdalNames);

        QQmlListProperty<QmlGraphic> graphics = set.graphics();
        const QStringList ids = set.objectIds();
        // A list of ids of another length keeps the loop from running, so ids[f] stays in range.
        // The loop also stops after the first feature that differs.
        bool same = ids.size() == gdal.size();
        for (int f = 0; f < gdal.size() && same; ++f) {
            const QJsonObject feature = gdal[f].toObject();
            const QJsonObject properties = feature.value("properties").toObject();
            EXPECT_EQ(ids[f], properties.value("OBJECTID").toString());
            QmlGraphic* graphic = graphics.at(&graphics, f);
            ASSERT_TRUE(graphic);
            const QVariantMap attributes = graphic->attributes();
            for (const QString& name : properties.keys()) {
                const QString theirs = properties.value(name).toString();
                const QString ours = attributeText(attributes.value(name));
                // The same double can be spelled in more than one way, so "d" is compared as a
                // number and left out of the text match that feeds same.
                if (name == "d")
                    EXPECT_NEAR(ours.toDouble(), theirs.toDouble(), 1e-12 * std::abs(theirs.toDouble())) << name.toStdString();
                else
                    EXPECT_EQ(ours, theirs) << name.toStdString();
                same = same && (name == "d" || ours == theirs);
            }
            const double theirMeasure = measure(geos,
                QString::fromUtf8(QJsonDocument(feature.value("geometry").toObject()).toJson(QJsonDocument::Compact)));
            const double ourMeasure = measure(geos, geoJsonOf(graphic->json().value("geometry").toMap()));
            // The tolerance is relative but never below 1e-9, since points measure 0 and would
            // otherwise have none. An area of 1e9 may differ by 1.
            EXPECT_NEAR(ourMeasure, theirMeasure, 1e-9 * std::max(1.0, theirMeasure));
            same = same && std::abs(ourMeasure - theirMeasure) <= 1e-9 * std::max(1.0, theirMeasure);
        }
        agreed += same;
    }
    GEOS_finish_r(geos);
    // This must equal the number of sets generated above.
    EXPECT_EQ(agreed, 100);
}
