// Spatial queries of local tables against GEOS on the same shapes: areas,
// lines, points and multipoints on the grid lines of a small lattice around
// 0, in WGS 84 (a step of a degree) and in Web Mercator (a step of 0.1 m),
// asked with every spatial relationship by points, boxes, triangles, lines
// and multipoints of the same lattice, and by envelopes: areas, lines of no
// width or no height and single points, which GEOS sees as the polygon, the
// segment or the point they are. A shape touching a query only at x = 0 or
// y = 0 is the case the index used to miss; the index's boxes are checked to
// hold the shapes they stand for.

#include "Geodatabase_fixture.h"
#include "Geos_oracle.h"

#include "features/Query.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "geometry/geometry_from_engine.h"

#include "geodatabase/database/Database.h"
#include "geometry/formats/wkt/wkt_import.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <vector>

namespace geodatabase_spatial_oracle_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

namespace Geo = Vexa_runtimecore::Geometry;

struct Shape
{
    std::string wkt;
    // min x, max x, min y, max y, as written.
    std::array<double, 4> box;
    // The vertices, as lattice multiples.
    std::vector<std::pair<int, int>> vertices;
    // Asked as an Envelope of `box` (the WKT is what GEOS sees of it).
    bool envelope = false;
};

// Shapes on a lattice of k * step for k in -3..3, with 0 picked most. A
// step that is no binary fraction (0.1) puts no lattice point exactly on a
// slanted edge in doubles, where GEOS answers exactly and the engine within
// its tolerance: such a lattice has edges along the axes only.
class Lattice
{
public:
    Lattice(double step, unsigned seed)
        : step_(step)
        , slanted_(std::fmod(step * 1024, 1.0) == 0.0)
        , random_(seed)
    { }

    Shape area()
    {
        const int x = coordinate();
        const int y = coordinate();
        const int w = 1 + int(random_() % 3);
        const int h = 1 + int(random_() % 3);
        if (slanted_ && random_() % 3 == 0)
            return shape("POLYGON ((", { { x, y }, { x + w, y }, { x, y + h }, { x, y } }, "))");
        return shape("POLYGON ((", { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h }, { x, y } }, "))");
    }
    Shape line()
    {
        std::vector<std::pair<int, int>> vertices { { coordinate(), coordinate() } };
        const int count = 2 + int(random_() % 2);
        while (int(vertices.size()) < count) {
            std::pair<int, int> next { coordinate(), coordinate() };
            // Along an axis: one coordinate of the last vertex kept.
            if (!slanted_ && random_() % 2)
                next.first = vertices.back().first;
            else if (!slanted_)
                next.second = vertices.back().second;
            if (next != vertices.back())
                vertices.push_back(next);
        }
        return shape("LINESTRING (", vertices, ")");
    }
    Shape point() { return shape("POINT (", { { coordinate(), coordinate() } }, ")"); }
    Shape multipoint()
    {
        std::vector<std::pair<int, int>> points;
        for (int i = 0, n = 2 + int(random_() % 3); i < n; ++i)
            points.emplace_back(coordinate(), coordinate());
        return shape("MULTIPOINT ((", points, "))", "), (");
    }
    // An envelope that is an area, a line of no width or of no height, or a
    // point, as often as one another.
    Shape envelope()
    {
        const int x = coordinate();
        const int y = coordinate();
        const int kind = int(random_() % 4);
        const int w = kind == 0 || kind == 2 ? 1 + int(random_() % 3) : 0;
        const int h = kind == 0 || kind == 1 ? 1 + int(random_() % 3) : 0;
        Shape made = w > 0 && h > 0 ? box_at(x, y, x + w, y + h)
            : w > 0 || h > 0        ? shape("LINESTRING (", { { x, y }, { x + w, y + h } }, ")")
                                    : point_at(x, y);
        made.envelope = true;
        return made;
    }
    // An end of the line and a lattice point inside its first segment (else
    // its second vertex): the line holds both, one in its interior when the
    // segment has such a point or the line a third vertex.
    Shape points_on(const Shape& line) const
    {
        const auto [x0, y0] = line.vertices[0];
        const auto [x1, y1] = line.vertices[1];
        const int steps = std::gcd(std::abs(x1 - x0), std::abs(y1 - y0));
        const std::pair<int, int> inner
            = steps > 1 ? std::make_pair(x0 + (x1 - x0) / steps, y0 + (y1 - y0) / steps) : line.vertices[1];
        return shape("MULTIPOINT ((", { line.vertices[0], inner }, "))", "), (");
    }
    Shape point_at(int x, int y) const { return shape("POINT (", { { x, y } }, ")"); }
    Shape box_at(int x0, int y0, int x1, int y1) const
    {
        return shape("POLYGON ((", { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 }, { x0, y0 } }, "))");
    }

private:
    int coordinate()
    {
        const int k = int(random_() % 10);
        return k < 7 ? k - 3 : 0;
    }
    // The lattice value as the decimal text both sides parse to one double.
    std::string text(int k) const { return QString::number(k * step_, 'g', 15).toStdString(); }
    Shape shape(const char* open, const std::vector<std::pair<int, int>>& vertices, const char* close,
        const char* separator = ", ") const
    {
        Shape made { open, { 1e300, -1e300, 1e300, -1e300 }, vertices };
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const std::string x = text(vertices[i].first);
            const std::string y = text(vertices[i].second);
            made.wkt += (i ? separator : "") + x + " " + y;
            made.box = { std::min(made.box[0], std::stod(x)), std::max(made.box[1], std::stod(x)),
                std::min(made.box[2], std::stod(y)), std::max(made.box[3], std::stod(y)) };
        }
        made.wkt += close;
        return made;
    }

    double step_;
    bool slanted_;
    std::mt19937 random_;
};

std::string layer_json(const std::string& name, int id, const std::string& type, int wkid)
{
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\",\"type\":\"Feature Layer\",\"geometryType\":\""
        + type
        + "\",\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query\","
          "\"extent\":{\"xmin\":-1,\"ymin\":-1,\"xmax\":1,\"ymax\":1,\"spatialReference\":{\"wkid\":"
        + std::to_string(wkid) + "}},\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID", "OBJECTID", ",\"editable\":false") + "]}";
}

struct Table_shapes
{
    const char* name;
    const char* type;
    int count;
    Shape (Lattice::*make)();
};

const Table_shapes tables[] = { { "Areas", "vexaGeometryPolygon", 400, &Lattice::area },
    { "Lines", "vexaGeometryPolyline", 300, &Lattice::line }, { "Points", "vexaGeometryPoint", 300, &Lattice::point },
    { "Multipoints", "vexaGeometryMultipoint", 300, &Lattice::multipoint } };
const int table_count = int(std::size(tables));

const std::pair<const char*, SpatialRelationship> relationships[] = { { "Intersects", SpatialRelationshipIntersects },
    { "Touches", SpatialRelationshipTouches }, { "Contains", SpatialRelationshipContains },
    { "Crosses", SpatialRelationshipCrosses }, { "Within", SpatialRelationshipWithin },
    { "Overlaps", SpatialRelationshipOverlaps }, { "EnvelopeIntersects", SpatialRelationshipEnvelopeIntersects },
    { "IndexIntersects", SpatialRelationshipIndexIntersects } };

class Spatial_oracle : public ::testing::TestWithParam<std::pair<int, double>>
{
};

TEST_P(Spatial_oracle, every_relationship_selects_what_geos_selects)
{
    const int wkid = GetParam().first;
    const double step = GetParam().second;
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("lattice.geodatabase"));
    QString cases;
    Lattice lattice(step, unsigned(wkid));
    // Each table's shapes by object id.
    std::map<std::string, std::map<qint64, Shape>> written;
    {
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        // One transaction for all rows: a commit per row syncs the disk.
        const auto transaction = cache->database()->begin_transaction();
        transaction->begin();
        int id = 0;
        for (const Table_shapes& table : tables) {
            auto source = cache->add_feature_source(parsed(layer_json(table.name, id, table.type, wkid)),
                std::size_t(id), Geo::Spatial_reference::create_from_wkid(wkid));
            ++id;
            for (int i = 0; i < table.count; ++i) {
                // The first area has its corner at 0, as the fault was found.
                const Shape shape = i == 0 && id == 1 ? lattice.box_at(0, 0, 2, 2) : (lattice.*table.make)();
                const qint64 oid
                    = source->add_row({ { "SHAPE", Gdb::Row_value(Geo::import_from_wkt(0, 0, shape.wkt)) } }, true);
                written[table.name][oid] = shape;
                cases += QStringLiteral("row|%1|%2|%3\n")
                             .arg(QString::fromLatin1(table.name))
                             .arg(oid)
                             .arg(QString::fromStdString(shape.wkt));
            }
        }
        transaction->commit();
    }
    std::vector<Shape> queries;
    for (int i = 0; i < 40; ++i) {
        switch (i % 4) {
        case 0:
            queries.push_back(lattice.point());
            break;
        case 3:
            queries.push_back(lattice.line());
            break;
        default:
            queries.push_back(lattice.area());
            break;
        }
    }
    // The cases of the fault as it was found: a corner at 0 met by a point on
    // either axis and by a box sharing its west edge.
    for (const Shape& shape :
        { lattice.point_at(0, 2), lattice.point_at(2, 0), lattice.box_at(-1, 1, 0, 3), lattice.point_at(1, 0) })
        queries.push_back(shape);
    for (int i = 0; i < 32; ++i)
        queries.push_back(lattice.envelope());
    for (int i = 0; i < 8; ++i)
        queries.push_back(lattice.multipoint());
    // Points of the first lines, an end among them, which the lines contain
    // when the other point lies inside.
    for (auto row = written["Lines"].begin(); row != written["Lines"].end() && queries.size() < 100; ++row)
        queries.push_back(lattice.points_on(row->second));
    for (std::size_t n = 0; n < queries.size(); ++n)
        cases += QStringLiteral("query|%1|%2\n").arg(n).arg(QString::fromStdString(queries[n].wkt));
    const QMap<QString, QString> expected = geos_answers(cases);
    ASSERT_EQ(std::size_t(expected.size()), queries.size() * table_count * 7);

    int compared = 0;
    qint64 found = 0;
    // Every table asked every query with every relationship.
    const auto compare = [&](const char* files) {
        Geodatabase geodatabase(path);
        for (const Table_shapes& table : tables) {
            GeodatabaseFeatureTable* features = geodatabase.geodatabaseFeatureTable(QString::fromLatin1(table.name));
            ASSERT_TRUE(features) << table.name;
            for (std::size_t n = 0; n < queries.size(); ++n) {
                const std::array<double, 4>& box = queries[n].box;
                const Geometry geometry = queries[n].envelope
                    ? Geometry(Envelope(box[0], box[2], box[1], box[3], SpatialReference(wkid)))
                    : geometry_from_engine(Geo::import_from_wkt(0, 0, queries[n].wkt), SpatialReference(wkid));
                for (const auto& [name, relationship] : relationships) {
                    const std::string oracle_name
                        = relationship == SpatialRelationshipIndexIntersects ? "EnvelopeIntersects" : name;
                    const QString key
                        = QString::fromStdString(std::to_string(n) + "|" + table.name + "|" + oracle_name);
                    Query query;
                    query.setGeometry(geometry);
                    query.setSpatialRelationship(relationship);
                    QList<qint64> ids = features->queryIdsNow(query);
                    std::sort(ids.begin(), ids.end());
                    QStringList texts;
                    for (qint64 id : ids)
                        texts.append(QString::number(id));
                    found += ids.size();
                    ++compared;
                    EXPECT_EQ(texts.join(QLatin1Char(',')), expected.value(key))
                        << files << " " << wkid << " " << table.name << " " << name << " " << queries[n].wkt;
                }
            }
        }
    };
    compare("new");

    for (const Table_shapes& table : tables) {
        // Every row has one index entry, and its box holds the shape's.
        const QString index = QStringLiteral("st_spindex__%1_SHAPE").arg(QString::fromLatin1(table.name));
        const QStringList entries = sqlite(path,
            QStringLiteral("select t.OBJECTID, printf('%!.17g|%!.17g|%!.17g|%!.17g', s.minx, s.maxx, s.miny, s.maxy) "
                           "from \"%1\" t join \"%2\" s on s.pkid = t.rowid;")
                .arg(QString::fromLatin1(table.name), index))
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(entries.size(), table.count) << table.name;
        EXPECT_EQ(
            sqlite(path, QStringLiteral("select count(*) from \"%1\";").arg(index)).trimmed().toInt(), table.count);
        for (const QString& entry : entries) {
            const QStringList parts = entry.split(QLatin1Char('|'));
            const Shape& shape = written[table.name][parts.at(0).toLongLong()];
            EXPECT_TRUE(parts.at(1).toDouble() <= shape.box[0] && parts.at(2).toDouble() >= shape.box[1]
                && parts.at(3).toDouble() <= shape.box[2] && parts.at(4).toDouble() >= shape.box[3])
                << table.name << " " << entry.toStdString() << " does not hold " << shape.wkt;
        }
        // The boxes files written before hold: the shape's moved by the
        // decoding's error (units in the last place of the false origin, up
        // for these grids), which the single-precision index keeps near 0.
        sqlite(path,
            QStringLiteral("update \"%1\" set minx = round(minx / %2) * %2 + %3, maxx = round(maxx / %2) * %2 + %3, "
                           "miny = round(miny / %2) * %2 + %3, maxy = round(maxy / %2) * %2 + %3;")
                .arg(index)
                .arg(step)
                .arg(wkid == 4326 ? 5.7e-14 : 1.5e-9));
    }
    compare("old");
    EXPECT_EQ(compared, int(queries.size()) * table_count * 8 * 2);
    EXPECT_GT(found, compared) << "the queries find rows, not only empty sets";
}

INSTANTIATE_TEST_SUITE_P(Grids, Spatial_oracle, ::testing::Values(std::make_pair(4326, 1.0), std::make_pair(3857, 0.1)),
    [](const ::testing::TestParamInfo<std::pair<int, double>>& info) {
        return "wkid_" + std::to_string(info.param.first);
    });

} // namespace geodatabase_spatial_oracle_test
