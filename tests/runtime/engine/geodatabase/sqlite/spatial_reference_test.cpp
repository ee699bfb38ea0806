// Spatial references in commands: srids completed from the file and
// registered in it, and geometries projected on the way in and out.

#include "geodatabase/sqlite/Sqlite_command.h"

#include "Scratch_database.h"
#include "geodatabase/sqlite/spatial_ref_lookup.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spatial_reference_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
using namespace geodatabase_test;

// The text carries no authority code, so a reference made from it starts with srid 0 and can be
// matched to a row of the file only by its text and grid.
constexpr char wgs84_text[]
    = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
      "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

std::shared_ptr<Geo::Geometry> from_wkt(const std::string& wkt)
{
    return Geo::Operator_import_from_WKT::local()->execute(0, 0, wkt, nullptr);
}

Geo::Point_2D xy_of(const Geo::Geometry& geometry)
{
    // The cast is unchecked: the geometry must be a point, which holds here because the tests that
    // call this store nothing but POINT text.
    return static_cast<const Geo::Point&>(geometry).get_xy();
}

// Web Mercator on the sphere of the WGS 84 semi-major axis.
Geo::Point_2D mercator(double lon, double lat)
{
    constexpr double radius = 6378137.0;
    constexpr double pi = 3.14159265358979323846;
    // Longitude 10, latitude 50 gives about (1113194.908, 6446275.841), the metres that the
    // projection test inserts directly. At latitude 0 the tangent is 1 and its logarithm 0, so y
    // starts at the equator.
    return { radius * lon * pi / 180.0, radius * std::log(std::tan(pi / 4.0 + lat * pi / 360.0)) };
}

// Bytes 4-7 of the one stored GeoPackage blob, little-endian.
std::int32_t blob_srid(Gdb::Database& database)
{
    // SQL's substr counts from 1, so position 5 is byte 4. The query has no filter, so g must hold
    // a single row; a test that inserts twice empties the table in between.
    const std::string hex = query_text(database, "select hex(substr(shape, 5, 4)) from g");
    std::uint32_t value = 0;
    // Walks from the last byte to the first, because the last is the most significant. Srid 300001
    // is 0x000493E1, stored as E1 93 04 00: the loop takes 00, 04, 93, E1 and rebuilds the number.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint32_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return static_cast<std::int32_t>(value);
}

class Spatial_references : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database
            = Gdb::Database::create(scratch_path("references.geodatabase").string(), Gdb::Create_mode::fail_existing);
        // An integer primary key is SQLite's rowid, so inserts that leave it out number the rows
        // 1, 2, 3 in insertion order. The tests order by it and expect those ids.
        database->connection().execute("create table g (id integer primary key, shape geometryblob)");
    }

    // The stored reference describes the column, the given one the coordinates in the WKT. A null
    // given reference means that the coordinates are already in the stored system and go in
    // unprojected.
    void insert(const std::shared_ptr<const Gdb::Spatial_ref>& stored, Gdb::Geometry_storage storage,
        const std::string& wkt, const std::shared_ptr<Geo::Spatial_reference>& given)
    {
        auto command = database->prepare_sql("insert into g (shape) values (?)");
        command->set_geometry_storage(storage);
        command->set_geometry_spatial_ref(stored);
        command->bind_geometry_value(1, from_wkt(wkt), given, false);
        command->execute();
    }

    std::shared_ptr<Gdb::Database> database;
};

TEST_F(Spatial_references, registration_gives_one_user_srid_per_text_and_grid)
{
    auto first = Gdb::Spatial_ref::from_text(wgs84_text);
    Gdb::register_in_database(database->connection(), database, *first);
    EXPECT_EQ(first->srid, 300001); // 300000 is the unknown system's row
    auto again = Gdb::Spatial_ref::from_text(wgs84_text);
    // Same text and same grid as the first reference, so the existing row is found and no second
    // one is added.
    Gdb::register_in_database(database->connection(), database, *again);
    EXPECT_EQ(again->srid, 300001);
    auto finer = Gdb::Spatial_ref::from_text(wgs84_text);
    // Changing the scale alone is enough to make another reference: the text still matches, but
    // the grid is part of the key.
    finer->xy_scale = 1e10;
    Gdb::register_in_database(database->connection(), database, *finer);
    EXPECT_EQ(finer->srid, 300002);

    // The authority: the reference's own latest id names it only when that
    // is another id than the file's.
    struct Case
    {
        std::int32_t srid, latest_wkid;
        const char* authority;
    };
    // Traced by the rule above: 0 with 0 and 300009 with 300009 are equal pairs and give VEXA;
    // 4326 differs from 0 and gives EPSG. In each case auth_srid is the latest id itself.
    const Case cases[] = { { 0, 0, "VEXA" }, { 0, 4326, "EPSG" }, { 300009, 300009, "VEXA" } };
    double scale = 2e9;
    for (const Case& c : cases) {
        auto reference = Gdb::Spatial_ref::from_text(wgs84_text);
        // A new scale per case keeps the grids distinct. With a shared one, a later case would
        // find the row of an earlier case and read back that row's authority.
        reference->xy_scale = scale++;
        reference->srid = c.srid;
        reference->latest_wkid = c.latest_wkid;
        Gdb::register_in_database(database->connection(), database, *reference);
        // The srid is read after registration, which may have replaced the one the case started
        // with.
        EXPECT_EQ(query_text(*database,
                      "select auth_name || ' ' || auth_srid from st_aux_spatial_reference_systems where srid = "
                          + std::to_string(reference->srid)),
            std::string(c.authority) + " " + std::to_string(c.latest_wkid));
    }
}

TEST_F(Spatial_references, a_zero_srid_is_completed_from_the_file_on_a_copy)
{
    auto registered = Gdb::Spatial_ref::from_text(wgs84_text);
    Gdb::register_in_database(database->connection(), database, *registered);
    // A second object with the same text and grid but srid 0. Only the row registered above can
    // supply the srid that ends up in the blob.
    std::shared_ptr<const Gdb::Spatial_ref> stored = Gdb::Spatial_ref::from_text(wgs84_text);
    insert(stored, Gdb::Geometry_storage::geopackage, "POINT (1 2)", nullptr);
    EXPECT_EQ(blob_srid(*database), registered->srid);
    EXPECT_EQ(stored->srid, 0);

    // Unknown to the file: the srid stays 0 and the blob says so.
    database->connection().execute("delete from g");
    auto unknown = Gdb::Spatial_ref::from_text(wgs84_text);
    // The text is registered but not with this scale, so the lookup finds no row.
    unknown->xy_scale = 5e9;
    insert(unknown, Gdb::Geometry_storage::geopackage, "POINT (1 2)", nullptr);
    EXPECT_EQ(blob_srid(*database), 0);
}

TEST(Spatial_references_in_a_geopackage, a_zero_srid_is_the_srs_id_of_the_well_known_id)
{
    const auto path = scratch_path("references.gpkg");
    {
        // The inner scope drops this connection before the file is opened again, so that the
        // tables made here are already present when the kind of file is determined.
        auto database = create_database(path);
        database->connection().execute(
            "create table gpkg_spatial_ref_sys (srs_name text, srs_id integer primary key, organization text, "
            "organization_coordsys_id integer, definition text, description text)");
        database->connection().execute("create table gpkg_contents (table_name text primary key)");
        // The second row has an srs_id unlike its organization's id, and a lower-case
        // organization. Looking up 3857 must therefore match organization_coordsys_id, regardless
        // of case, and return 99.
        database->connection().execute("insert into gpkg_spatial_ref_sys values ('WGS 84', 4326, 'EPSG', 4326, "
                                       "'x', NULL), ('Pseudo-Mercator', 99, 'epsg', 3857, 'y', NULL)");
        database->connection().execute("create table g (id integer primary key, shape blob)");
    }
    // Opened as the catalog opens files: gpkg_contents makes it a GeoPackage.
    auto database = Gdb::Database::open(path.string());
    ASSERT_TRUE(database->is_geopackage());
    auto reference = Gdb::Spatial_ref::from_wkid(3857);
    reference->srid = 0;
    EXPECT_TRUE(Gdb::complete_srid(database->connection(), database, *reference));
    EXPECT_EQ(reference->srid, 99);
    // No row holds 32633, so the lookup reports false and leaves the srid at 0.
    auto unknown = Gdb::Spatial_ref::from_wkid(32633);
    unknown->srid = 0;
    EXPECT_FALSE(Gdb::complete_srid(database->connection(), database, *unknown));
    EXPECT_EQ(unknown->srid, 0);
}

TEST_F(Spatial_references, geometries_are_projected_in_and_out)
{
    const auto wgs84 = Geo::Spatial_reference::create(4326);
    std::shared_ptr<const Gdb::Spatial_ref> stored = Gdb::Spatial_ref::from_wkid(3857);
    insert(stored, Gdb::Geometry_storage::shape_buffer, "POINT (10 50)", wgs84);
    insert(stored, Gdb::Geometry_storage::shape_buffer, "POINT (20 50)", wgs84);
    // The same place as the first row, already in the stored system's metres, hence no given
    // reference.
    insert(stored, Gdb::Geometry_storage::shape_buffer, "POINT (1113194.9079327357 6446275.841017158)", nullptr);

    auto select = database->prepare_sql("select shape from g order by id");
    select->set_geometry_spatial_ref(stored);
    EXPECT_EQ(select->result_spatial_reference()->get_wkid(), 3857);
    std::vector<Geo::Point_2D> as_stored;
    while (select->next_row())
        as_stored.push_back(xy_of(*select->get_geometry(0)));
    ASSERT_EQ(as_stored.size(), 3u);
    for (const auto& [point, lon] : { std::pair(as_stored[0], 10.0), std::pair(as_stored[1], 20.0) }) {
        EXPECT_NEAR(point.x, mercator(lon, 50).x, 1e-6);
        EXPECT_NEAR(point.y, mercator(lon, 50).y, 1e-6);
    }

    // The statement is rewound and run again, now with an output system set, so the same three
    // rows come back in degrees.
    select->reset();
    select->set_output_spatial_reference(wgs84);
    EXPECT_EQ(select->result_spatial_reference(), wgs84);
    std::vector<Geo::Point_2D> as_output;
    while (select->next_row())
        as_output.push_back(xy_of(*select->get_geometry(0)));
    ASSERT_EQ(as_output.size(), 3u);
    // The third row went in as metres and must also come out at longitude 10, which shows that
    // output projection starts from the stored system.
    for (const auto& [point, lon] :
        { std::pair(as_output[0], 10.0), std::pair(as_output[1], 20.0), std::pair(as_output[2], 10.0) }) {
        EXPECT_NEAR(point.x, lon, 1e-9);
        EXPECT_NEAR(point.y, 50.0, 1e-9);
    }

    // A search geometry in longitude and latitude meets the stored metres.
    auto filtered = database->prepare_sql("select id, shape from g order by id");
    filtered->set_geometry_spatial_ref(stored);
    filtered->set_spatial_relation(7, std::nullopt);
    // The box spans longitudes 9 to 11 and latitudes 49 to 51, so it holds rows 1 and 3 at (10,
    // 50) but not row 2 at longitude 20. Taken as metres, it would lie near the origin and match
    // nothing.
    filtered->set_search_geometry(from_wkt("POLYGON ((9 49,9 51,11 51,11 49,9 49))"), wgs84);
    std::vector<std::int64_t> ids;
    while (filtered->next_row())
        ids.push_back(filtered->get_int64(0));
    EXPECT_EQ(ids, std::vector<std::int64_t>({ 1, 3 }));
}

TEST_F(Spatial_references, an_unreadable_coordinate_system_stores_and_reads_as_an_unknown_one)
{
    // The text names a projected system but defines nothing of it, so there is nothing to project
    // to or from.
    std::shared_ptr<const Gdb::Spatial_ref> stored = Gdb::Spatial_ref::from_text("PROJCS[\"Nothing\"]");
    insert(stored, Gdb::Geometry_storage::shape_buffer, "POINT (10 50)", Geo::Spatial_reference::create(4326));
    auto select = database->prepare_sql("select shape from g");
    select->set_geometry_spatial_ref(stored);
    select->set_output_spatial_reference(Geo::Spatial_reference::create(3857));
    ASSERT_TRUE(select->next_row());
    // Both a given and an output system are set, yet 10 and 50 come back exactly: projection is
    // skipped in each direction. Projected to 3857, x would be about 1113194.9.
    EXPECT_EQ(xy_of(*select->get_geometry(0)).x, 10.0);
    EXPECT_EQ(xy_of(*select->get_geometry(0)).y, 50.0);
}

} // namespace spatial_reference_test
