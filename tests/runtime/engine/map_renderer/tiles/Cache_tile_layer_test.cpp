/*
 * Writes small cache folders and service descriptions and checks what Cache_tile_layer reads from
 * them or refuses. Conf and cdi_text produce the two files, conf.xml and conf.cdi; Cache_folder
 * writes them to a temporary folder and turns an exception from initialize into a comparable code
 * and message. A layer accepts initialize only once, so tests with several cases replace the
 * fixture's layer before each. The Service_description tests need no folder: they hand JSON bytes
 * straight to a layer that was never initialized.
 */
#include "map_renderer/tiles/Cache_tile_layer.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_exception.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "package_tree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Cache_tile_layer_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
using Map_renderer::Cache_tile_layer;
namespace fs = std::filesystem;

std::string level_xml(int level, double scale, double resolution)
{
    return "<LODInfo><LevelID>" + std::to_string(level) + "</LevelID><Scale>" + std::to_string(scale)
        + "</Scale><Resolution>" + std::to_string(resolution) + "</Resolution></LODInfo>";
}

// The variable parts of conf.xml, valid by default, so a case changes one field and any refusal
// comes from that field. Here levels, format and reference carry their own tags, which lets a case
// leave an element out or swap WKID for WKT; storage is only the text inside its element.
struct Conf
{
    std::string levels = level_xml(0, 1000, 2) + level_xml(1, 500, 1);
    std::string storage = "vexaMapCacheStorageModeCompact";
    std::string format = "<CacheTileFormat>PNG</CacheTileFormat>";
    std::string reference = "<WKID>3857</WKID>";

    std::string text() const
    {
        return "<?xml version=\"1.0\"?><CacheInfo><TileCacheInfo><SpatialReference>" + reference
            + "</SpatialReference><TileOrigin><X>-100</X><Y>200.5</Y></TileOrigin><TileCols>256</TileCols>"
              "<TileRows>128</TileRows><DPI>96</DPI><LODInfos>"
            + levels + "</LODInfos></TileCacheInfo><TileImageInfo>" + format
            + "</TileImageInfo><CacheStorageInfo><StorageFormat>" + storage
            + "</StorageFormat><PacketSize>128</PacketSize></CacheStorageInfo></CacheInfo>";
    }
};

// The x bounds are strings so that a case can pass something that is not a number; y always runs
// from 0 to 5.
std::string cdi_text(const std::string& xmin, const std::string& xmax)
{
    return "<EnvelopeN><XMin>" + xmin + "</XMin><YMin>0</YMin><XMax>" + xmax + "</XMax><YMax>5</YMax></EnvelopeN>";
}

// The process id in the folder name keeps test processes running at the same time apart, and
// TearDown removes the folder with whatever a test left in it.
struct Cache_folder : ::testing::Test
{
    fs::path folder = fs::temp_directory_path() / ("cache_tile_layer_" + std::to_string(::getpid()));
    std::shared_ptr<Cache_tile_layer> layer = Cache_tile_layer::create(nullptr);

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    void write(const Conf& conf, const std::string& cdi = cdi_text("0", "10"))
    {
        write_file(folder / "conf.xml", conf.text());
        write_file(folder / "conf.cdi", cdi);
    }
    // The code and message initialize raised, (0, "") when none.
    std::pair<int, std::string> initialize_error(const std::string& path)
    {
        // Only Common::Exception is turned into a result; another exception type leaves this
        // method and fails the test.
        try {
            layer->initialize(path);
        } catch (const Common::Exception& e) {
            return { e.code(), e.message() };
        }
        return { 0, "" };
    }
};

TEST_F(Cache_folder, reads_the_tiling_scheme_and_extent_and_initializes_once)
{
    write(Conf {});
    ASSERT_EQ(initialize_error(folder.string()), std::make_pair(0, std::string()));
    EXPECT_TRUE(layer->initialized());
    EXPECT_EQ(layer->layer_kind(), 260);
    EXPECT_EQ(layer->tile_width(), 256);
    EXPECT_EQ(layer->tile_height(), 128);
    EXPECT_EQ(layer->dpi(), 96);
    EXPECT_EQ(layer->packet_size(), 128);
    EXPECT_EQ(layer->tile_origin(), std::make_pair(-100.0, 200.5));
    EXPECT_EQ(layer->tile_file_extension(), ".png");
    ASSERT_TRUE(layer->spatial_reference());
    const auto levels = layer->levels_of_detail();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].level, 1);
    EXPECT_DOUBLE_EQ(levels[1].scale, 500);
    EXPECT_DOUBLE_EQ(levels[0].resolution, 2);
    EXPECT_DOUBLE_EQ(levels[0].resolution2, 2);
    // For level 0 the resolution is 2, so the inverse is 1 / 2 = 0.5 and a tile of 256 by 128
    // pixels spans 512 by 256 map units.
    EXPECT_DOUBLE_EQ(levels[0].inverse_resolution, 0.5);
    EXPECT_DOUBLE_EQ(levels[0].tile_width_map, 512);
    EXPECT_DOUBLE_EQ(levels[0].tile_height_map, 256);
    const auto extent = layer->full_extent();
    EXPECT_EQ(extent.xmin, 0);
    EXPECT_EQ(extent.xmax, 10);
    EXPECT_EQ(extent.ymax, 5);

    // The files are still valid, so the refusal comes from the earlier success alone.
    EXPECT_EQ(
        initialize_error(folder.string()), std::make_pair(16, std::string("Layer has already been initialized!")));
}

TEST_F(Cache_folder, refuses_what_it_cannot_read)
{
    EXPECT_EQ(Cache_tile_layer::create(nullptr)->layer_kind(), 260);
    EXPECT_EQ(initialize_error(""), std::make_pair(3, std::string("Path is empty!")));

    const std::string configuration_error = "Error reading cache configuration!";
    struct Case
    {
        const char* what;
        Conf conf;
    };
    Conf exploded;
    exploded.storage = "vexaMapCacheStorageModeExploded";
    Conf no_levels;
    no_levels.levels = "";
    Conf unknown_reference;
    unknown_reference.reference = "<WKID>999999</WKID>";
    Conf empty_wkt;
    empty_wkt.reference = "<WKT></WKT>";
    for (const Case& c : { Case { "exploded", exploded }, Case { "no levels", no_levels },
             Case { "unknown id", unknown_reference }, Case { "empty text", empty_wkt } }) {
        layer = Cache_tile_layer::create(nullptr);
        write(c.conf);
        EXPECT_EQ(initialize_error(folder.string()), std::make_pair(19, configuration_error)) << c.what;
        EXPECT_FALSE(layer->initialized()) << c.what;
    }

    layer = Cache_tile_layer::create(nullptr);
    // Only conf.xml goes; conf.cdi stays from the last case, so the error can only concern the
    // configuration.
    fs::remove(folder / "conf.xml");
    EXPECT_EQ(initialize_error(folder.string()), std::make_pair(19, configuration_error));

    layer = Cache_tile_layer::create(nullptr);
    // The configuration is valid again and the extent file is cut off before its closing tag. Both
    // failures carry code 19, so the message is what tells them apart.
    write(Conf {}, "<EnvelopeN><XMin>0</XMin>");
    EXPECT_EQ(initialize_error(folder.string()), std::make_pair(19, std::string("Error reading cache extent!")));
}

TEST_F(Cache_folder, names_in_any_case_a_reference_by_text_and_no_origin_are_read)
{
    // Every element name in capitals.
    std::string shouting = Conf {}.text();
    for (const char* name : { "CacheInfo", "TileCacheInfo", "SpatialReference", "WKID", "TileOrigin", "TileCols",
             "TileRows", "LODInfos", "LODInfo", "LevelID", "Scale", "Resolution", "TileImageInfo", "CacheTileFormat",
             "CacheStorageInfo", "StorageFormat", "PacketSize" }) {
        std::string upper = name;
        // The cast to unsigned char matters because std::toupper is undefined for negative values.
        for (auto& letter : upper)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        // The replacement has the same length as the name, and the search resumes behind it, so
        // the loop moves forward through the text.
        for (std::size_t at = shouting.find(name); at != std::string::npos; at = shouting.find(name, at + upper.size()))
            shouting.replace(at, upper.size(), upper);
    }
    write_file(folder / "conf.xml", shouting);
    write_file(folder / "conf.cdi", "<ENVELOPEN><XMIN>1</XMIN><YMIN>2</YMIN><XMAX>3</XMAX><YMAX>4</YMAX></ENVELOPEN>");
    layer->initialize(folder.string());
    EXPECT_EQ(layer->levels_of_detail().size(), 2u);
    EXPECT_EQ(layer->tile_height(), 128);
    EXPECT_EQ(layer->full_extent().ymax, 4);

    Conf by_text;
    by_text.reference = "<WKT>GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                        "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]</WKT>";
    std::string text = by_text.text();
    // The literal must match what Conf::text writes. If the origin there changes, the wrong number
    // of characters is cut; if the tag goes, find returns npos and erase throws.
    text.erase(text.find("<TileOrigin>"), std::string("<TileOrigin><X>-100</X><Y>200.5</Y></TileOrigin>").size());
    layer = Cache_tile_layer::create(nullptr);
    write_file(folder / "conf.xml", text);
    ASSERT_EQ(initialize_error(folder.string()), std::make_pair(0, std::string()));
    ASSERT_TRUE(layer->spatial_reference());
    // The file gives no number: 4326 has to be derived from the text of the reference.
    EXPECT_EQ(layer->spatial_reference()->get_wkid(), 4326);
    // No origin is no refusal.
    EXPECT_EQ(layer->levels_of_detail().size(), 2u);
}

TEST_F(Cache_folder, levels_come_from_the_lone_or_the_numbered_paths_up_to_the_first_gap)
{
    Conf lone;
    // LevelID 7 ends up at index 0, so a level's number is not its position in the list.
    lone.levels = level_xml(7, 250, 0.5);
    write(lone);
    layer->initialize(folder.string());
    ASSERT_EQ(layer->levels_of_detail().size(), 1u);
    EXPECT_EQ(layer->levels_of_detail()[0].level, 7);

    // The third level has no LevelID: the list stops there.
    Conf gap;
    // Four entries give two levels: the third ends the list, and the complete level 3 behind it is
    // not picked up.
    gap.levels = level_xml(0, 1000, 2) + level_xml(1, 500, 1) + "<LODInfo><Scale>1</Scale></LODInfo>"
        + level_xml(3, 125, 0.25);
    layer = Cache_tile_layer::create(nullptr);
    write(gap);
    layer->initialize(folder.string());
    ASSERT_EQ(layer->levels_of_detail().size(), 2u);
    EXPECT_EQ(layer->levels_of_detail()[1].level, 1);
}

TEST_F(Cache_folder, storage_and_tile_formats_ignore_letter_case)
{
    struct Case
    {
        std::string storage;
        std::string format;
        const char* extension;
    };
    // JPEG in either case gives .jpg, while MIXED and a missing format element both give .png.
    for (const Case& c : { Case { "VEXAMAPCACHESTORAGEMODECOMPACT", "<CacheTileFormat>JPEG</CacheTileFormat>", ".jpg" },
             Case { "vexamapcachestoragemodecompact", "<CacheTileFormat>jpeg</CacheTileFormat>", ".jpg" },
             Case { "vexaMapCacheStorageModeCompact", "<CacheTileFormat>MIXED</CacheTileFormat>", ".png" },
             Case { "vexaMapCacheStorageModeCompact", "", ".png" } }) {
        Conf conf;
        conf.storage = c.storage;
        conf.format = c.format;
        layer = Cache_tile_layer::create(nullptr);
        write(conf);
        layer->initialize(folder.string());
        EXPECT_EQ(layer->tile_file_extension(), c.extension) << c.storage << c.format;
    }
}

TEST_F(Cache_folder, the_extent_is_put_in_order_or_made_empty)
{
    // The bounds arrive as 10 and 0 and are swapped to 0 and 10.
    write(Conf {}, cdi_text("10", "0"));
    layer->initialize(folder.string());
    EXPECT_EQ(layer->full_extent().xmin, 0);
    EXPECT_EQ(layer->full_extent().xmax, 10);

    layer = Cache_tile_layer::create(nullptr);
    // One unreadable bound makes all four NaN, although the other three are numbers, and
    // initialize still succeeds.
    write(Conf {}, cdi_text("west", "10"));
    layer->initialize(folder.string());
    const auto extent = layer->full_extent();
    EXPECT_TRUE(
        std::isnan(extent.xmin) && std::isnan(extent.ymin) && std::isnan(extent.xmax) && std::isnan(extent.ymax));
}

// The bytes end with the text, with no terminating zero, so a reader has to go by the vector's
// size.
std::vector<std::uint8_t> bytes_of(const std::string& text)
{
    return { text.begin(), text.end() };
}

TEST(Service_description, scales_are_put_in_order_and_set_even_when_absent)
{
    struct Case
    {
        const char* json;
        double min_scale;
        double max_scale;
    };
    // The minimum scale is the larger number, so 1000 and 500000 change places. A missing scale
    // counts as 0: with only minScale 1000 the result is 1000 and 0, and with neither it is 0 and
    // 0.
    for (const Case& c : { Case { R"({"contents":{"minScale":1000,"maxScale":500000}})", 500000, 1000 },
             Case { R"({"CONTENTS":{"MINSCALE":1000}})", 1000, 0 },
             Case { R"({"contents":{"minScale":500000.5,"maxScale":1000}})", 500000.5, 1000 },
             Case { R"({"other":[1,{"a":2}],"contents":{"x":{"y":[]}}})", 0, 0 } }) {
        const auto layer = Cache_tile_layer::create(nullptr);
        // Values that no case expects, so a 0 afterwards shows that the description replaced them.
        layer->set_min_scale(7);
        layer->set_max_scale(8);
        EXPECT_TRUE(layer->read_service_description(bytes_of(c.json))) << c.json;
        EXPECT_EQ(layer->min_scale(), c.min_scale) << c.json;
        EXPECT_EQ(layer->max_scale(), c.max_scale) << c.json;
    }
}

TEST(Service_description, reads_the_initial_extent_and_the_legend_named_first)
{
    const auto layer = Cache_tile_layer::create(nullptr);
    // The extent has no ymax, which counts as 0; y then runs from 1 to 0 and is swapped to 0 and
    // 1, just as x becomes -5 to 5. The resources start with a bare number and another name, which
    // must be passed over.
    EXPECT_TRUE(layer->read_service_description(bytes_of(
        R"({"contents":{"initialExtent":{"xmin":5,"ymin":1,"xmax":-5,"spatialReference":{"wkid":3857}}},)"
        R"("resources":[7,{"name":"thumbnail","contents":{}},{"name":"legend","contents":{"layers":[1, 2]}}]})")));
    EXPECT_EQ(layer->initial_extent().xmin, -5);
    EXPECT_EQ(layer->initial_extent().xmax, 5);
    EXPECT_EQ(layer->initial_extent().ymin, 0);
    EXPECT_EQ(layer->initial_extent().ymax, 1);
    // The legend is kept as its original text, including the space after the comma.
    EXPECT_EQ(layer->legend(), R"({"layers":[1, 2]})");

    // Here contents comes before name, so the entry is not yet known to be the legend when its
    // contents are met, and the legend stays empty.
    const auto unnamed = Cache_tile_layer::create(nullptr);
    EXPECT_TRUE(
        unnamed->read_service_description(bytes_of(R"({"resources":[{"contents":{"layers":[]},"name":"legend"}]})")));
    EXPECT_EQ(unnamed->legend(), "");
}

TEST(Service_description, malformed_json_raises_the_parser_exception)
{
    const auto layer = Cache_tile_layer::create(nullptr);
    // The texts break off after a key, inside the resources and inside a value that is otherwise
    // skipped, and one lacks a colon, so skipped parts must be well formed too.
    for (const char* json :
        { R"({"contents":{"minScale":)", R"({"resources":[{"name":"legend",)", R"({"a" 1})", R"({"other":[1,{"a":[2)" })
        EXPECT_THROW(layer->read_service_description(bytes_of(json)), Common::Exception) << json;
    EXPECT_FALSE(layer->initialized());
}

} // namespace Cache_tile_layer_test
