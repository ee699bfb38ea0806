// Generated feature sets read by FeatureSet::setJson and by GDAL's reader of
// service JSON (translated to GeoJSON as ogr2ogr does): the same features, attribute values and
// vertices, and the set's own toJson read by GDAL again to the same result.

#include "features/FeatureSet.h"
#include "features/Graphic.h"

#include "core/json_to_variant.h"
#include "geometry/geometry_json.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <random>

using namespace VexaRuntimeQt;

namespace FeatureSetOgrOracleTest {

using Parts = QList<QList<QPair<double, double>>>;

// One feature as generated: attribute texts as GDAL reports them for a
// field of unknown type (every value as its text; nulls absent).
struct Generated_feature
{
    // A JSON null is stored as an entry with an invalid QVariant, so the comparison visits that
    // name too and checks that it reads as null.
    QMap<QString, QVariant> attributes;
    // One inner list for each point set, path or ring. A single point is one part with one vertex,
    // and a ring includes its closing vertex.
    Parts parts;
};

QString escaped(const QString& text)
{
    QString out(QLatin1Char('"'));
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// Seventeen significant digits are enough for a double to survive the trip through text unchanged,
// which the exact comparisons in the test depend on.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// Every draw advances the one random engine, so the data depends on the seed and on the order of
// calls. Adding or moving a draw changes everything generated after it.
class Generator
{
public:
    explicit Generator(std::uint64_t seed)
        : random_(seed)
    { }

    // Both ends are included: between(0, 5) can return 0 and 5.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A value within 100000 of zero, rounded to six decimals.
    double coordinate() { return std::round(std::uniform_real_distribution<double>(-1e5, 1e5)(random_) * 1e6) / 1e6; }

    QString text()
    {
        static const QString pieces[]
            = { "a", "\"", "\\", "\n", "\t", QString(QChar(1)), "é", "Ж", "中", "😀", " ", "/" };
        // Empty but not null: an empty text is a value.
        QString out = QLatin1String("");
        // Zero to eight pieces. The upper index 11 has to follow the length of the table above,
        // which has twelve entries.
        for (int i = between(0, 8); i > 0; --i)
            out += pieces[between(0, 11)];
        return out;
    }

    // The attribute's JSON text and its expected value.
    QPair<QString, QVariant> value()
    {
        // Six equally likely cases: three kinds of number, text with a double share, and null.
        switch (between(0, 5)) {
        case 0: {
            // The distribution's default range starts at 0, so this case gives no negative
            // numbers.
            const int v = std::uniform_int_distribution<int>()(random_);
            return { QString::number(v), v };
        }
        case 1: {
            // The magnitude is at least 2^33, too large for 32 bits, so a reader that narrows to
            // int fails. The top of 2^62 leaves room for the sign change.
            const qlonglong v
                = std::uniform_int_distribution<qlonglong>(1LL << 33, 1LL << 62)(random_) * (between(0, 1) ? 1 : -1);
            return { QString::number(v), v };
        }
        case 2: {
            const double v = std::uniform_real_distribution<double>(-1e6, 1e6)(random_) + 0.5;
            return { number(v), v };
        }
        case 3:
        case 4: {
            const QString t = text();
            return { escaped(t), t };
        }
        default:
            return { QStringLiteral("null"), QVariant() };
        }
    }

    // Places n vertices evenly on a circle and repeats the first. With y pointing up, a negative
    // angle step runs clockwise: for n = 4 the order is right, bottom, left, top.
    QList<QPair<double, double>> ring(double cx, double cy, double radius, bool clockwise)
    {
        QList<QPair<double, double>> out;
        const int n = between(3, 12);
        for (int i = 0; i < n; ++i) {
            const double angle = (clockwise ? -1 : 1) * 2 * M_PI * i / n;
            out.append({ std::round((cx + radius * std::cos(angle)) * 1e3) / 1e3,
                std::round((cy + radius * std::sin(angle)) * 1e3) / 1e3 });
        }
        // Copies the already rounded vertex, so that both ends of the ring are exactly equal.
        out.append(out.first());
        return out;
    }

    // The geometry's JSON text and its parts.
    QPair<QString, Parts> geometry(int kind)
    {
        // The kinds are 0 for a point, 1 for a multipoint, 2 for paths and anything else for a
        // polygon. Text and parts are built from the same numbers, so the parts serve as the
        // expected result.
        Parts parts;
        QString json;
        const auto list = [](const QList<QPair<double, double>>& points) {
            QStringList texts;
            for (const auto& p : points)
                texts.append(QStringLiteral("[%1,%2]").arg(number(p.first), number(p.second)));
            return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
        };
        const auto lists = [&list](const Parts& all) {
            QStringList texts;
            for (const auto& part : all)
                texts.append(list(part));
            return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
        };
        switch (kind) {
        case 0: {
            const double x = coordinate(), y = coordinate();
            parts.append({ { x, y } });
            return { QStringLiteral("{\"x\":%1,\"y\":%2}").arg(number(x), number(y)), parts };
        }
        case 1: {
            QList<QPair<double, double>> points;
            for (int i = between(1, 6); i > 0; --i)
                points.append({ coordinate(), coordinate() });
            parts.append(points);
            return { QStringLiteral("{\"points\":%1}").arg(list(points)), parts };
        }
        case 2: {
            for (int p = between(1, 3); p > 0; --p) {
                QList<QPair<double, double>> path;
                // A path gets at least two vertices, the fewest that form a line.
                for (int i = between(2, 6); i > 0; --i)
                    path.append({ coordinate(), coordinate() });
                parts.append(path);
            }
            return { QStringLiteral("{\"paths\":%1}").arg(lists(parts)), parts };
        }
        default: {
            const double cx = coordinate(), cy = coordinate();
            // An outer ring clockwise, holes anticlockwise inside it.
            parts.append(ring(cx, cy, 1000, true));
            // One hole sits at -300, a second at +300. With radius 100 they cannot touch each
            // other, and they reach at most 400 from the centre. Even a triangular outer ring, the
            // tightest case, has its edges about 500 away, so holes stay inside.
            for (int h = between(0, 2); h > 0; --h)
                parts.append(ring(cx + (h == 1 ? -300 : 300), cy, 100, false));
            json = QStringLiteral("{\"rings\":%1}").arg(lists(parts));
            return { json, parts };
        }
        }
    }

private:
    std::mt19937_64 random_;
};

struct Generated_set
{
    QString json;
    QList<Generated_feature> features;
};

// The index picks the geometry kind, so a set holds one kind only and 200 consecutive indexes give
// 50 sets of each.
Generated_set generate(Generator& g, int index)
{
    Generated_set set;
    const int kind = index % 4;
    const int count = g.between(1, 12);
    const QStringList names { "alpha", "beta", "Gamma", "delta", "ε" };
    QStringList features;
    for (int i = 0; i < count; ++i) {
        Generated_feature feature;
        QStringList members;
        for (const QString& name : names) {
            const auto value = g.value();
            members.append(escaped(name) + QLatin1Char(':') + value.first);
            // Nulls are inserted as well, so each feature has an entry for all five names.
            feature.attributes.insert(name, value.second);
        }
        const auto geometry = g.geometry(kind);
        feature.parts = geometry.second;
        // Passing both texts in one arg call fills the markers in a single pass, so inserted text
        // is not searched for markers again.
        features.append(QStringLiteral("{\"attributes\":{%1},\"geometry\":%2}")
                            .arg(members.join(QLatin1Char(',')), geometry.first));
        set.features.append(feature);
    }
    QStringList fields, aliases;
    for (const QString& name : names) {
        // Every field is declared as a string whatever its values are; the values keep the types
        // they have in the JSON.
        fields.append(QStringLiteral("{\"name\":%1,\"type\":\"vexaFieldTypeString\",\"alias\":%1}").arg(escaped(name)));
        aliases.append(escaped(name) + QLatin1Char(':') + escaped(name));
    }
    set.json = QStringLiteral("{\"fieldAliases\":{%1},\"fields\":[%2],\"geometryType\":\"any\",\"spatialReference\":"
                              "{\"wkid\":4326},\"features\":[%3]}")
                   .arg(aliases.join(QLatin1Char(',')), fields.join(QLatin1Char(',')), features.join(QLatin1Char(',')));
    return set;
}

// Takes the first two numbers of each point and ignores further ones; a missing number reads as 0.
QList<QPair<double, double>> points_of(const QJsonArray& array)
{
    QList<QPair<double, double>> out;
    for (const QJsonValue& point : array)
        out.append({ point.toArray().at(0).toDouble(), point.toArray().at(1).toDouble() });
    return out;
}

// The parts of a GeoJSON geometry as GDAL wrote it.
Parts parts_of_geojson(const QJsonObject& geometry)
{
    // Flattens the geometry to its vertex lists in document order. For a MultiPolygon this drops
    // which polygon a ring belongs to, matching our side, where rings are one flat list. An
    // unlisted type gives no parts, which then fails the comparison.
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonArray coordinates = geometry.value(QLatin1String("coordinates")).toArray();
    Parts parts;
    if (type == QLatin1String("Point")) {
        // A Point's coordinates are a bare pair, so they are wrapped once to look like a list of
        // one point.
        QJsonArray point;
        point.append(coordinates);
        parts.append(points_of(point));
    } else if (type == QLatin1String("MultiPoint") || type == QLatin1String("LineString"))
        parts.append(points_of(coordinates));
    else if (type == QLatin1String("MultiLineString") || type == QLatin1String("Polygon"))
        for (const QJsonValue& part : coordinates)
            parts.append(points_of(part.toArray()));
    else if (type == QLatin1String("MultiPolygon"))
        for (const QJsonValue& polygon : coordinates)
            for (const QJsonValue& ring : polygon.toArray())
                parts.append(points_of(ring.toArray()));
    return parts;
}

// The parts of one of our geometries, from the JSON the engine writes.
Parts parts_of_ours(const Geometry& geometry)
{
    const QJsonObject json = QJsonDocument::fromJson(geometry_to_json(geometry).toUtf8()).object();
    Parts parts;
    if (json.contains(QLatin1String("x")))
        parts.append({ { json.value(QLatin1String("x")).toDouble(), json.value(QLatin1String("y")).toDouble() } });
    else if (json.contains(QLatin1String("points")))
        parts.append(points_of(json.value(QLatin1String("points")).toArray()));
    // An absent key reads as an empty array, so these loops add nothing for points and
    // multipoints.
    for (const char* key : { "paths", "rings" })
        for (const QJsonValue& part : json.value(QLatin1String(key)).toArray())
            parts.append(points_of(part.toArray()));
    return parts;
}

// Our value against GDAL's text of it (fields of unknown type are texts).
void expect_same_value(const QVariant& ours, const QJsonValue& gdal, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    if (ours.isNull()) {
        // A null may come back either as a missing property or as a JSON null.
        EXPECT_TRUE(gdal.isUndefined() || gdal.isNull());
        return;
    }
    ASSERT_TRUE(gdal.isString());
    // Doubles are compared as numbers because two texts can name the same value, such as 0.1 and
    // 0.10000000000000001. Everything else has to match as text.
    if (ours.type() == QVariant::Double)
        EXPECT_EQ(gdal.toString().toDouble(), ours.toDouble());
    else
        EXPECT_EQ(gdal.toString(), ours.toString());
}

// Runs ogr2ogr over every file of the folder, four at a time; the driver is
// named, as the set's sorted keys put its telltale members after the features.
// All files in one process: an ogr2ogr a file took 30 processor seconds,
// nearly all of them GDAL's start-up.
void convert_all(const QString& folder)
{
    QProcess gdal;
    gdal.start(QStringLiteral(TF_FEATURES_PYTHON3), { QStringLiteral(TF_FEATURES_OGR_CONVERT), folder });
    // The -1 waits without a time limit. A process that could not be started returns false here.
    ASSERT_TRUE(gdal.waitForFinished(-1));
    // The exit code means something only after a normal exit, so this is checked first.
    ASSERT_EQ(gdal.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(gdal.exitCode(), 0) << gdal.readAllStandardError().toStdString();
}

// If the file cannot be opened the array comes back empty, and the caller's size check stops the
// test.
QJsonArray gdal_features(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("features")).toArray();
}

// The file is closed, and so flushed, when it goes out of scope; the converter can then read all
// of it.
void write(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

TEST(FeatureSetOgrOracleTest, TwoHundredSetsReadAlikeAndWriteWhatGdalReadsAlike)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The fixed seed makes a failure repeatable, and the traced index below names the set
    // concerned.
    Generator generator(20261231);
    QList<Generated_set> sets;
    for (int i = 0; i < 200; ++i) {
        sets.append(generate(generator, i));
        // The in file holds the generated text and the out file holds what our reader and writer
        // made of it, so GDAL judges both.
        write(folder.filePath(QStringLiteral("in%1.json").arg(i)), sets.last().json);
        FeatureSet ours;
        ours.setJson(sets.last().json);
        write(folder.filePath(QStringLiteral("out%1.json").arg(i)), ours.toJson());
    }
    // Must come after the loop: the single run converts the whole folder, so all 400 files have to
    // exist by now.
    convert_all(folder.path());

    int compared = 0;
    for (int i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(i);
        // The sets read in the first loop are gone, so the text is read again. The graphics below
        // are used only while this object lives.
        FeatureSet ours;
        ours.setJson(sets[i].json);
        const QList<Graphic*> features = ours.features();
        ASSERT_EQ(features.size(), sets[i].features.size());
        for (const char* prefix : { "in", "out" }) {
            SCOPED_TRACE(prefix);
            // The converted file's name is the input's with .geojson added, for example
            // in0.json.geojson.
            const QJsonArray gdal
                = gdal_features(folder.filePath(QStringLiteral("%1%2.json.geojson").arg(QLatin1String(prefix)).arg(i)));
            ASSERT_EQ(gdal.size(), features.size());
            for (int f = 0; f < features.size(); ++f) {
                const QJsonObject properties = gdal.at(f).toObject().value(QLatin1String("properties")).toObject();
                const Generated_feature& generated = sets[i].features[f];
                for (auto it = generated.attributes.begin(); it != generated.attributes.end(); ++it) {
                    const QVariant value = features[f]->attributeValue(it.key());
                    // Checked apart from the value, as an empty text must not read as null.
                    EXPECT_EQ(value.isNull(), it.value().isNull()) << it.key().toStdString();
                    if (!it.value().isNull()) {
                        EXPECT_EQ(value, it.value()) << it.key().toStdString();
                    }
                    expect_same_value(value, properties.value(it.key()), it.key());
                }
                const Parts ours_parts = parts_of_ours(features[f]->geometry());
                // Vertices are compared exactly and in order. Generated coordinates with more
                // decimals than the GeoJSON keeps would fail in the check after this one.
                EXPECT_EQ(ours_parts, generated.parts);
                EXPECT_EQ(
                    parts_of_geojson(gdal.at(f).toObject().value(QLatin1String("geometry")).toObject()), ours_parts);
                ++compared;
            }
        }
    }
    // Guards against loops that compare nothing. Each of the 200 sets has at least one feature,
    // compared with two files, so 400 is the lowest possible full count; an average of 6.5
    // features gives about 2600.
    EXPECT_GT(compared, 400);
}

} // namespace FeatureSetOgrOracleTest
