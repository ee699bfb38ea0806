/*
 * Checks a tile cache reader that serves the same named streams from a packed archive or from a
 * plain folder. The fixture builds one tile tree on disk for each test; the tests pack it or point
 * the reader straight at it, then compare what comes back with the files themselves. Lookups start
 * at the cache root, which a package finds by its conf.xml and a sub-provider moves further down.
 * Bulk reads go through the virtual open, which the last test uses to feed in a stream that lies
 * about its size.
 */
#include "map_renderer/tiles/Tile_cache_stream_provider.h"

#include "common/errors/Exception.h"
#include "package_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Tile_cache_stream_provider_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
using Map_renderer::Tile_cache_stream_provider;
using Map_renderer::Uncompressed_zip_reader;
namespace fs = std::filesystem;

// Gives each test a new tree under a folder named after the process, so test processes running at
// the same time do not share files. The folder goes away with everything the test wrote into it,
// packages included.
struct Tile_package : ::testing::Test
{
    fs::path folder = fs::temp_directory_path() / ("tile_package_" + std::to_string(::getpid()));
    std::unique_ptr<Package_tree> tree;
    void SetUp() override
    {
        fs::create_directories(folder);
        tree = std::make_unique<Package_tree>(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Whether the listing of the archive holds the name the provider found.
    static bool listed(const std::set<std::string>& listing, const std::string& name)
    {
        // Both sides are normalised because the provider reports its root as "layers" while the
        // archive stores "Layers/"; a plain lookup in the set would miss it.
        const auto wanted = Uncompressed_zip_reader::normalise_name(name);
        return std::any_of(listing.begin(), listing.end(),
            [&](const std::string& entry) { return Uncompressed_zip_reader::normalise_name(entry) == wanted; });
    }
};

TEST_F(Tile_package, the_suffix_chooses_package_or_folder)
{
    // The upper-case suffix must still be taken for a package.
    const auto package = tree->make_package("cache.TPK");
    const auto listing = unzip_listing(package);
    ASSERT_TRUE(listing.count("Layers/conf.xml"));
    Tile_cache_stream_provider provider(package.string());
    EXPECT_TRUE(provider.is_package());
    EXPECT_EQ(provider.root(), "layers");
    EXPECT_TRUE(listed(listing, provider.root() + "/conf.xml"));
    EXPECT_TRUE(provider.exists("conf.xml"));
    EXPECT_TRUE(provider.exists("CONF.XML"));
    EXPECT_FALSE(provider.exists("missing.xml"));

    // The bytes are the same and only the name ends differently. With .zip last, the path is
    // treated as a folder root, below which no conf.xml can be found.
    fs::copy_file(package, folder / "cache.tpk.zip");
    Tile_cache_stream_provider zipped((folder / "cache.tpk.zip").string());
    EXPECT_FALSE(zipped.is_package());
    EXPECT_FALSE(zipped.exists("conf.xml"));
}

TEST_F(Tile_package, a_package_needs_conf_xml_in_a_folder)
{
    struct Case
    {
        const char* name;
        std::string command;
        int code;
    };
    write_file(folder / "root" / "conf.xml", "<CacheInfo></CacheInfo>");
    write_file(folder / "root" / "Layers" / "other.xml", "<a></a>");
    // A name that merely ends in conf.xml must not pass for conf.xml itself, so no_conf.tpk stays
    // without a match.
    write_file(folder / "root" / "Layers" / "oldconf.xml", "<a></a>");
    write_file(folder / "garbage.tpk", "this is not a zip archive at all, only text");
    // The long run of spaces makes deflating worthwhile. For a tiny file zip could choose to store
    // the entry even at -9, and the case would then test nothing.
    write_file(folder / "packed" / "Layers" / "conf.xml", "<CacheInfo>" + std::string(5000, ' ') + "</CacheInfo>");
    // Code 14 stands for an archive that opens but has no conf.xml inside a folder; one at the
    // archive's top level does not count. Code 19 stands for a file that cannot be opened as a
    // package at all. The command "true" does nothing, because garbage.tpk is already written.
    const std::vector<Case> cases = {
        { "no_conf.tpk", "cd '" + (folder / "root").string() + "' && zip -0 -q -r ../no_conf.tpk Layers", 14 },
        { "root_conf.tpk", "cd '" + (folder / "root").string() + "' && zip -0 -q -r ../root_conf.tpk conf.xml Layers",
            14 },
        { "garbage.tpk", "true", 19 },
        // Tiles are read in place: a package with deflated entries is none.
        { "deflated.tpk", "cd '" + (folder / "packed").string() + "' && zip -9 -q -r ../deflated.tpk Layers",
            19 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run(c.command));
        try {
            Tile_cache_stream_provider provider((folder / c.name).string());
            // Reached only if the constructor did not throw, which is a failure in each of these
            // cases.
            ADD_FAILURE() << "opened";
        } catch (const Common::Exception& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.facility(), Common::facility_map_rendering);
            EXPECT_EQ(error.message(),
                c.code == 14 ? "File is not a valid tile package"
                             : "Failed to open file. May not be a valid tile package.");
        }
    }
}

TEST_F(Tile_package, package_and_folder_give_the_same_bytes)
{
    {
        const auto package = tree->make_package("stored.tpk");
        const auto listing = unzip_listing(package);
        Tile_cache_stream_provider packaged(package.string());
        Tile_cache_stream_provider exploded(tree->layers.string());
        int files = 0;
        for (const auto& name : listing) {
            // Directory entries end in a slash and carry no bytes to compare.
            if (name.back() == '/')
                continue;
            ASSERT_EQ(name.rfind("Layers/", 0), 0u);
            // The provider already stands at its root, so names are passed without the leading
            // folder: "Layers/conf.xml" is asked for as "conf.xml".
            const std::string relative = name.substr(std::string("Layers/").size());
            std::vector<std::uint8_t> from_package, from_folder;
            ASSERT_TRUE(packaged.read_all(from_package, relative)) << name;
            ASSERT_TRUE(exploded.read_all(from_folder, relative)) << name;
            EXPECT_EQ(from_package, from_folder) << name;
            EXPECT_EQ(from_package, read_file(tree->layers / relative)) << name;
            ++files;
        }
        // Keeps the loop from passing on an empty or partly read listing.
        EXPECT_EQ(files, 4);

        std::vector<std::uint8_t> side;
        ASSERT_TRUE(packaged.read_mapserver_json(side));
        EXPECT_EQ(side, read_file(tree->layers / "mapserver.json"));
        ASSERT_TRUE(packaged.read_thumbnail(side));
        EXPECT_EQ(side, read_file(tree->layers / "thumbnail.png"));
        // A folder cache has no side files, whatever the folder holds.
        EXPECT_FALSE(exploded.read_thumbnail(side));
        EXPECT_FALSE(exploded.read_mapserver_json(side));
    }
}

TEST_F(Tile_package, a_folder_cache_is_read_below_its_root_only)
{
    write_file(folder / "outside.txt", "outside");
    Tile_cache_stream_provider provider(tree->layers.string());
    const std::string climb = "../../outside.txt";
    // Shows that the climbing path leads to a real file, so the refusals below come from the
    // provider and not from a missing target.
    ASSERT_TRUE(fs::exists(tree->layers / climb));
    EXPECT_FALSE(provider.exists(climb));
    EXPECT_EQ(provider.open(climb), nullptr);
    // The same target behind a folder that does exist: one step up returns to the root and two
    // more leave it. Looking at the first part of the name alone would not catch this.
    EXPECT_EQ(provider.open("_alllayers/../../../outside.txt"), nullptr);
    EXPECT_EQ(provider.open((folder / "outside.txt").string()), nullptr) << "an absolute name";
    // An ordinary name still works, so the provider is not simply refusing everything.
    EXPECT_TRUE(provider.exists("conf.xml"));
}

TEST_F(Tile_package, sub_providers_narrow_the_root)
{
    const auto package = tree->make_package("cache.tpk");
    Tile_cache_stream_provider provider(package.string());
    const auto levels = provider.sub_provider("_alllayers");
    EXPECT_TRUE(levels->is_package());
    EXPECT_TRUE(levels->exists("L03/R0100C0080.bundle"));
    // conf.xml lies above the narrowed root and is out of reach from here.
    EXPECT_FALSE(levels->exists("conf.xml"));
    // The parent provider is a temporary that is gone after this statement, so the sub-provider
    // has to work without it.
    const auto folder_levels = Tile_cache_stream_provider(tree->layers.string()).sub_provider("_alllayers");
    EXPECT_TRUE(folder_levels->exists("L03/R0100C0080.bundle"));
    EXPECT_EQ(folder_levels->open("L03/missing.bundle"), nullptr);
}

// A stream that claims more than it holds, as a damaged or changing file
// does.
class Short_stream : public Common::Stream
{
public:
    bool is_writable() const override { return false; }
    std::int64_t seek(std::int64_t, int) override { return 0; }
    std::int64_t position() const override { return delivered_; }
    // The cast comes before the shift because 1 << 40 does not fit a 32-bit int.
    std::int64_t size() const override { return std::int64_t(1) << 40; }
    std::int32_t read(void* buffer, std::int32_t length) override
    {
        // Ten bytes exist in all. Reads of 4 give 4, 4, 2 and then 0, which a reader has to take
        // as the end despite the claimed size.
        const std::int32_t count = std::min<std::int32_t>(length, 10 - delivered_);
        std::fill_n(static_cast<char*>(buffer), count, 'x');
        delivered_ += count;
        return count;
    }
    bool write(const void*, std::int32_t) override { return false; }

private:
    std::int32_t delivered_ = 0;
};

class Short_provider : public Tile_cache_stream_provider
{
public:
    using Tile_cache_stream_provider::Tile_cache_stream_provider;
    // Ignores the name, so read_all gets the short stream although a real conf.xml lies in the
    // folder.
    std::unique_ptr<Common::Stream> open(const std::string&) override { return std::make_unique<Short_stream>(); }
};

TEST_F(Tile_package, a_stream_shorter_than_it_claims_reads_false)
{
    Short_provider provider(tree->layers.string());
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(provider.read_all(bytes, "conf.xml"));
    // Only what arrived was kept, not the terabyte the stream claimed.
    EXPECT_EQ(bytes.size(), 10u);
}

} // namespace Tile_cache_stream_provider_test
