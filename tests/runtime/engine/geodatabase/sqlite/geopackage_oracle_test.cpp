// GeoPackage blobs against GDAL and SpatiaLite: files made by ogr2ogr from
// the WKT kept in tests/data/geodatabase/gpkg are read by the engine and
// equal the WKT; blobs the engine writes are read by ogrinfo and by
// SpatiaLite's GeomFromGPB into the same geometries.

#include "geodatabase/sqlite/Sqlite_command.h"

#include "Scratch_database.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/topology_operators/relational/Operator_equals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace geopackage_oracle_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
using namespace geodatabase_test;

std::vector<std::string> read_lines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// The geometry lines of ogrinfo's listing of one layer.
std::vector<std::string> ogrinfo_geometries(const std::filesystem::path& file, const std::string& layer)
{
    std::istringstream listing(run(std::string(OGRINFO_TOOL) + " -q -geom=ISO_WKT " + file.string() + " " + layer));
    std::vector<std::string> geometries;
    for (std::string line; std::getline(listing, line);) {
        const auto start = line.find_first_not_of(' ');
        if (start == 2 && line.find(" = ") == std::string::npos && line.find('(') != std::string::npos)
            geometries.push_back(line.substr(2));
    }
    return geometries;
}

// Per row of GDAL's table: SpatiaLite's text of the engine's blob of the
// same row, "|", and whether SpatiaLite finds the two blobs ST_Equals.
std::vector<std::string> spatialite_texts(const std::filesystem::path& file)
{
    std::istringstream rows(run(std::string(SQLITE3_TOOL) + " " + file.string()
        + " \"select load_extension('mod_spatialite')\" \"select AsText(GeomFromGPB(b.geom)) || '|' || "
          "ST_Equals(GeomFromGPB(a.geom), GeomFromGPB(b.geom)) from geoms a join engine_geoms b on a.fid = b.fid "
          "order by a.fid\""));
    std::vector<std::string> texts;
    for (std::string line; std::getline(rows, line);)
        if (!line.empty())
            texts.push_back(line);
    return texts;
}

// The dimension word after the type name ("Z", "M", "ZM"), or empty.
std::string dimensions(const std::string& wkt)
{
    std::istringstream words(wkt);
    std::string type;
    std::string next;
    words >> type >> next;
    const std::string word = next.substr(0, next.find('('));
    return word == "Z" || word == "M" || word == "ZM" ? word : std::string();
}

class Geopackage_oracle : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const std::string name = GetParam();
        srid = std::stoi(name.substr(name.find('_') + 1));
        wkts = read_lines(std::filesystem::path(GPKG_DATA_DIR) / (name + ".wkt"));
        const auto csv = scratch_path(name + ".csv");
        {
            std::ofstream out(csv);
            out << "n,WKT\n";
            for (std::size_t i = 0; i < wkts.size(); ++i)
                out << i << ",\"" << wkts[i] << "\"\n";
        }
        file = scratch_path(name + ".gpkg");
        run(std::string(OGR2OGR_TOOL) + " -f GPKG " + file.string() + " " + csv.string()
            + " -a_srs EPSG:" + std::to_string(srid) + " -nln geoms -nlt GEOMETRY");
        database = open_database(file);
        reference = Gdb::Spatial_ref::from_wkid(srid);
    }

    std::shared_ptr<Geo::Geometry> from_wkt(const std::string& wkt) const
    {
        return Geo::Operator_import_from_WKT::local()->execute(0, 0, wkt, nullptr);
    }

    int srid = 0;
    std::vector<std::string> wkts;
    std::filesystem::path file;
    std::shared_ptr<Gdb::Database> database;
    std::shared_ptr<Gdb::Spatial_ref> reference;
};

TEST_P(Geopackage_oracle, every_blob_gdal_wrote_reads_as_its_wkt)
{
    auto select = database->prepare_sql("select geom from geoms order by fid");
    select->set_geometry_storage(Gdb::Geometry_storage::geopackage);
    select->set_geometry_spatial_ref(reference);
    std::size_t i = 0;
    for (; select->next_row(); ++i) {
        ASSERT_LT(i, wkts.size());
        const auto geometry = select->get_geometry(0);
        ASSERT_TRUE(geometry) << wkts[i];
        EXPECT_TRUE(geometry->equals(*from_wkt(wkts[i])))
            << wkts[i] << " read as " << Geo::Operator_export_to_WKT::local()->execute(0, *geometry, nullptr);
    }
    EXPECT_EQ(i, wkts.size());
}

TEST_P(Geopackage_oracle, blobs_the_engine_writes_read_the_same_in_gdal_and_spatialite)
{
    // A feature table of the engine's own beside GDAL's, registered so that
    // GDAL lists it; GDAL's table carries triggers calling GDAL's own SQL
    // functions, so the engine does not write into it.
    auto& connection = database->connection();
    connection.execute("create table engine_geoms (fid integer primary key autoincrement, geom geometry)");
    connection.execute("insert into gpkg_contents (table_name, data_type, identifier, srs_id) "
                       "values ('engine_geoms', 'features', 'engine_geoms', "
        + std::to_string(srid) + ")");
    connection.execute("insert into gpkg_geometry_columns values ('engine_geoms', 'geom', 'GEOMETRY', "
        + std::to_string(srid) + ", 2, 2)");
    auto insert = database->prepare_sql("insert into engine_geoms (geom) values (?)");
    insert->set_geometry_storage(Gdb::Geometry_storage::geopackage);
    insert->set_geometry_spatial_ref(reference);
    for (const auto& wkt : wkts) {
        insert->bind_geometry(1, from_wkt(wkt), false);
        insert->execute();
        insert->reset();
    }
    insert.reset();
    database->close();
    database.reset();

    // The engine's model has polylines and polygons only, written as their
    // multi forms, and simplifying may order holes differently: the oracles
    // must see the same point sets with the same dimensions.
    const auto equals = Geo::Operator_equals::local();
    const auto gdal_read = ogrinfo_geometries(file, "engine_geoms");
    ASSERT_EQ(gdal_read.size(), wkts.size());
    const auto spatialite_read = spatialite_texts(file);
    ASSERT_EQ(spatialite_read.size(), wkts.size());
    for (std::size_t i = 0; i < wkts.size(); ++i) {
        EXPECT_EQ(dimensions(gdal_read[i]), dimensions(wkts[i])) << gdal_read[i];
        EXPECT_TRUE(equals->execute(*from_wkt(gdal_read[i]), *from_wkt(wkts[i]), nullptr, nullptr))
            << wkts[i] << " listed by ogrinfo as " << gdal_read[i];
        // SpatiaLite prints six decimals: it compares the coordinates itself.
        const std::string text = spatialite_read[i].substr(0, spatialite_read[i].rfind('|'));
        EXPECT_EQ(dimensions(text), dimensions(wkts[i])) << text;
        EXPECT_EQ(spatialite_read[i].substr(text.size()), "|1") << wkts[i] << " read by SpatiaLite as " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Geopackage_oracle, ::testing::Values("features_4326", "features_3857"));

} // namespace geopackage_oracle_test
