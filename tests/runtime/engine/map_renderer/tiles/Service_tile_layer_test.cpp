/*
 * Checks how a tiled service layer turns tile requests into callback calls, takes the answers and
 * keeps them in an SQLite file with one table a level. The tests call the processing of a request
 * directly, on their own thread, so its effects can be checked as soon as it returns. A request is
 * first looked up in the store, then asked of the callback, and stays pending until it is answered
 * or cancelled. The file itself is inspected from outside with the sqlite3 tool.
 */
#include "map_renderer/tiles/Service_tile_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "sqlite3_tool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace Service_tile_layer_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Tiles_testing::sqlite3_tool;
namespace fs = std::filesystem;
using Call = std::tuple<std::int32_t, std::int32_t, std::int32_t>; // level, column, row

// Records what the layer asks; answers later unless told to answer at once
// from inside request_tile.
struct Recording_callback : Service_tile_layer::Tile_request_callback
{
    // The lock covers just the record and is released before the answer, so a call back into this
    // object from set_tile would not deadlock. With the weak pointer unset, nothing is answered
    // here.
    void request_tile(std::int32_t level, std::int32_t column, std::int32_t row) override
    {
        {
            std::lock_guard lock(mutex);
            requested.emplace_back(level, column, row);
        }
        if (const auto layer = answer_at_once.lock())
            layer->set_tile(level, column, row, answer.data(), static_cast<std::int64_t>(answer.size()));
    }
    void cancel_tile(std::int32_t level, std::int32_t column, std::int32_t row) override
    {
        std::lock_guard lock(mutex);
        cancelled.emplace_back(level, column, row);
    }

    std::mutex mutex;
    std::vector<Call> requested;
    std::vector<Call> cancelled;
    std::weak_ptr<Service_tile_layer> answer_at_once;
    std::vector<std::uint8_t> answer;
};

std::vector<std::uint8_t> solid_png(int width, int height, Kit::Colour colour)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    bitmap.erase(colour);
    return Kit::encode_png(bitmap);
}

// Takes the row before the column, while the callback and set_tile take the column first:
// request_for(2, 3, 5) is recorded as the call { 2, 5, 3 }. The wrapped column equals the column,
// as for a map that does not repeat.
std::shared_ptr<Tile_layer::Tile_request> request_for(std::int32_t level, std::int32_t row, std::int32_t column)
{
    Tile_key key;
    key.level = level;
    key.row = row;
    key.column = column;
    key.wrapped_column = column;
    return std::make_shared<Tile_layer::Tile_request>(key);
}

// The layer is created but not initialized, so a test can set the store path before or after that.
struct Service_layer : ::testing::Test
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("service_tile_layer_" + std::to_string(::getpid()));
    std::string store = (folder / "tiles.sqlite").string();
    std::shared_ptr<Recording_callback> callback = std::make_shared<Recording_callback>();
    std::shared_ptr<Service_tile_layer> layer = Service_tile_layer::create(nullptr, callback);
    std::array<double, 4> extent { 0, 0, 1024, 1024 };
    std::array<double, 4> scales { 4000, 2000, 1000, 500 };
    std::array<double, 4> resolutions { 8, 4, 2, 1 };

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override
    {
        // The layer goes first, since it owns the store file inside the folder.
        layer.reset();
        fs::remove_all(folder);
    }
    // Tiles of 16 pixels at 8 units a pixel span 128 units, so level 0 has 8 by 8 tiles over the
    // extent and level 3 has 64 by 64. The parameters are there for the refusals.
    bool initialize(std::int32_t count = 4, std::int32_t tile_width = 16)
    {
        return layer->initialize(Geometry::Spatial_reference::create(3857), 0, 1024, extent.data(), scales.data(),
            resolutions.data(), count, 96, tile_width, 16);
    }
};

TEST_F(Service_layer, initialize_refuses_what_it_cannot_tile_and_succeeds_once)
{
    EXPECT_EQ(layer->layer_kind(), 516);
    EXPECT_FALSE(layer->initialize(nullptr, 0, 1024, extent.data(), scales.data(), resolutions.data(), 4, 96, 16, 16));
    EXPECT_FALSE(layer->initialized());
    EXPECT_EQ(layer->spatial_reference(), nullptr);

    // A tile width of 0 is refused too, but by then the spatial reference has been taken over. A
    // null one leaves it unset, as seen above.
    EXPECT_FALSE(initialize(4, 0));
    EXPECT_FALSE(layer->initialized());
    ASSERT_NE(layer->spatial_reference(), nullptr);
    EXPECT_EQ(layer->spatial_reference()->get_wkid(), 3857);

    // Earlier refusals do not stand in the way of a valid call; after this success another one
    // throws.
    ASSERT_TRUE(initialize());
    EXPECT_TRUE(layer->initialized());
    EXPECT_FALSE(layer->has_store()); // no path yet
    try {
        initialize();
        FAIL() << "a second initialize must throw";
    } catch (const Common::Invalid_call_exception& error) {
        EXPECT_EQ(error.code(), 16);
        EXPECT_EQ(error.message(), "Layer has already been initialized!");
    }
}

TEST_F(Service_layer, the_store_replaces_an_earlier_file_with_one_table_per_level_and_goes_with_the_layer)
{
    // Neither file holds a database. The store has to replace both, as opening them as they are
    // would fail.
    std::ofstream(store) << "left by an earlier run";
    std::ofstream(store + "-journal") << "stale";
    layer->set_store_path(store);
    // The tables are made one a level, so the file has to wait for initialize even though the path
    // is set.
    EXPECT_FALSE(layer->has_store()); // the levels are not known yet
    ASSERT_TRUE(initialize());
    ASSERT_TRUE(layer->has_store());
    EXPECT_EQ(sqlite3_tool(store, "select name from sqlite_master order by name"), "lod_0\nlod_1\nlod_2\nlod_3\n");
    EXPECT_EQ(sqlite3_tool(store, "PRAGMA encoding"), "UTF-8\n");
    // The fixture holds the one strong reference, so this destroys the layer, and the store and
    // its journal go with it.
    layer.reset();
    EXPECT_FALSE(fs::exists(store));
    EXPECT_FALSE(fs::exists(store + "-journal"));
}

TEST_F(Service_layer, row_ids_put_the_row_above_the_unsigned_column)
{
    // 3 * 2^32 + 5 = 12884901893.
    EXPECT_EQ(Service_tile_layer::tile_row_id(3, 5), 12884901893LL);
    // Column -1 counts as the unsigned 0xffffffff. Taken as signed it would borrow from the row
    // and could collide with the ids of the row before.
    EXPECT_EQ(Service_tile_layer::tile_row_id(0, -1), 0xffffffffLL);
    EXPECT_EQ(Service_tile_layer::tile_row_id(1, -1), (1LL << 32) + 0xffffffffLL);
    EXPECT_EQ(Service_tile_layer::tile_row_id(-1, 0), -(1LL << 32));
}

TEST_F(Service_layer, an_answered_tile_is_stored_and_comes_from_the_store_the_next_time)
{
    layer->set_store_path(store);
    ASSERT_TRUE(initialize());
    const auto first = request_for(2, 3, 5);
    // Nothing is stored yet, so this goes to the callback and the request waits with its status
    // unchanged.
    layer->process_tile_request_(first);
    layer->process_tile_request_(request_for(2, 3, 5)); // the same key while pending
    ASSERT_EQ(callback->requested, std::vector<Call>({ { 2, 5, 3 } }));
    EXPECT_EQ(first->status, Tile_layer::Tile_request::status_not_started);

    auto png = solid_png(16, 16, Kit::argb(255, 0, 128, 255));
    layer->set_tile(2, 5, 3, png.data(), static_cast<std::int64_t>(png.size()));
    // Zeroed before the store is looked at, so the checks below prove that the layer kept its own
    // copy.
    png.assign(png.size(), 0); // the owner's buffer may change once answered
    EXPECT_EQ(first->status, Tile_layer::Tile_request::status_image);
    ASSERT_NE(first->image, nullptr);
    EXPECT_EQ(first->image->width(), 16);
    // The id is that of row 3, column 5. Bytes 2 to 4 of a PNG are the letters PNG, 504E47 in hex,
    // so the bytes are stored as they were sent, still encoded.
    EXPECT_EQ(sqlite3_tool(store, "select rowid, length(data) > 0, hex(substr(data, 2, 3)) from lod_2"),
        "12884901893|1|504E47\n");

    // A new request for the same key is filled from the store; the count of one call shows that
    // the callback was not asked again.
    const auto again = request_for(2, 3, 5);
    layer->process_tile_request_(again);
    EXPECT_EQ(callback->requested.size(), 1u);
    EXPECT_EQ(again->status, Tile_layer::Tile_request::status_image);
    ASSERT_NE(again->image, nullptr);
    EXPECT_EQ(again->image->height(), 16);

    // An answer nobody waits for any more is dropped.
    layer->set_tile(2, 5, 3, png.data(), static_cast<std::int64_t>(png.size()));
    layer->set_tile(1, 0, 0, nullptr, 0);
}

TEST_F(Service_layer, answers_give_the_status_of_their_bytes_and_only_decodable_bytes_are_stored)
{
    layer->set_store_path(store);
    ASSERT_TRUE(initialize());
    // Starts like a PNG but cannot be decoded, so a look at the first bytes is not enough to
    // accept it.
    const std::vector<std::uint8_t> garbage { 0x89, 'P', 'N', 'G', 1, 2, 3 };
    struct Case
    {
        // An image size of 0 means that no image is expected. Length 0 says there is no tile,
        // while -1 stands for an empty cell and gives a transparent image of the tile size.
        const char* name;
        std::int64_t length;
        std::int32_t status;
        int image_size;
    } cases[] = {
        { "nothing", 0, Tile_layer::Tile_request::status_no_image, 0 },
        { "empty cell", -1, Tile_layer::Tile_request::status_image, 16 },
        { "undecodable", static_cast<std::int64_t>(garbage.size()), Tile_layer::Tile_request::status_no_image, 0 },
    };
    // Each case has its own column and so its own key, which keeps the outcome of one from serving
    // the next.
    std::int32_t column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = request_for(1, 0, column);
        layer->process_tile_request_(request);
        layer->set_tile(1, column, 0, c.length > 0 ? garbage.data() : nullptr, c.length);
        EXPECT_EQ(request->status, c.status);
        if (c.image_size == 0) {
            EXPECT_EQ(request->image, nullptr);
        } else {
            ASSERT_NE(request->image, nullptr);
            EXPECT_EQ(request->image->width(), c.image_size);
            EXPECT_EQ(request->image->height(), 16);
            EXPECT_EQ(Kit::alpha_of(request->image->pixel(0, 0)), 0);
        }
        ++column;
    }
    EXPECT_EQ(sqlite3_tool(store, "select count(*) from lod_1"), "0\n");
    EXPECT_EQ(callback->requested.size(), 3u); // nothing stored, so each is asked for
}

TEST_F(Service_layer, a_callback_may_answer_from_inside_the_request)
{
    layer->set_store_path(store);
    ASSERT_TRUE(initialize());
    callback->answer_at_once = layer;
    callback->answer = solid_png(16, 16, Kit::argb(255, 255, 0, 0));
    // The answer arrives while the request is still being processed, so the request must already
    // be pending when the callback is called, and the layer must hold no lock that set_tile needs.
    const auto request = request_for(0, 1, 2);
    layer->process_tile_request_(request);
    EXPECT_EQ(request->status, Tile_layer::Tile_request::status_image);
    // Row 1, column 2 gives 2^32 + 2.
    EXPECT_EQ(sqlite3_tool(store, "select rowid from lod_0"), std::to_string((1LL << 32) + 2) + "\n");
}

TEST_F(Service_layer, cancelling_tells_the_callback_and_clearing_empties_the_store)
{
    layer->set_store_path(store);
    ASSERT_TRUE(initialize());
    const auto png = solid_png(16, 16, Kit::argb(255, 0, 255, 0));
    const auto stored = request_for(3, 0, 0);
    layer->process_tile_request_(stored);
    layer->set_tile(3, 0, 0, png.data(), static_cast<std::int64_t>(png.size()));
    const auto waiting = request_for(3, 4, 7);
    layer->process_tile_request_(waiting);

    // The second key was never asked for, so the callback hears about the first alone. With false
    // the stored tiles stay.
    layer->cancel_requests({ waiting->key, request_for(3, 9, 9)->key }, false);
    EXPECT_EQ(callback->cancelled, std::vector<Call>({ { 3, 7, 4 } }));
    EXPECT_EQ(sqlite3_tool(store, "select count(*) from lod_3"), "1\n");
    // The bytes are good, but nobody waits for them after the cancellation: the request keeps its
    // status.
    layer->set_tile(3, 7, 4, png.data(), static_cast<std::int64_t>(png.size())); // no longer pending
    EXPECT_EQ(waiting->status, Tile_layer::Tile_request::status_not_started);

    // The same path keeps the store and its tiles.
    layer->set_store_path(store);
    EXPECT_EQ(sqlite3_tool(store, "select count(*) from lod_3"), "1\n");

    // True empties the tables without removing the file. The stored tile was no longer pending, so
    // the callback gets no further cancellation.
    layer->cancel_requests({}, true);
    ASSERT_TRUE(layer->has_store());
    EXPECT_EQ(sqlite3_tool(store, "select count(*) from lod_3"), "0\n");
    EXPECT_EQ(callback->cancelled.size(), 1u);

    // A new path moves the store there; the old file goes.
    const std::string moved = (folder / "moved.sqlite").string();
    layer->set_store_path(moved);
    EXPECT_FALSE(fs::exists(store));
    // The new file has its four tables at once, as the levels are already known.
    EXPECT_EQ(sqlite3_tool(moved, "select count(*) from sqlite_master"), "4\n");
    layer->set_store_path("");
    EXPECT_FALSE(layer->has_store());
    EXPECT_FALSE(fs::exists(moved));
}

TEST_F(Service_layer, a_cancelled_request_is_neither_asked_for_nor_answered)
{
    ASSERT_TRUE(initialize());
    const auto request = request_for(0, 0, 0);
    // Cancelled before it is processed, the request never reaches the callback.
    request->cancelled = true;
    layer->process_tile_request_(request);
    EXPECT_TRUE(callback->requested.empty());

    const auto later = request_for(0, 1, 1);
    layer->process_tile_request_(later);
    // Cancelled between question and answer: the answer finds the request but must leave its image
    // and status alone.
    later->cancelled = true;
    const auto png = solid_png(16, 16, Kit::argb(255, 0, 0, 255));
    layer->set_tile(0, 1, 1, png.data(), static_cast<std::int64_t>(png.size()));
    EXPECT_EQ(later->image, nullptr);
    EXPECT_EQ(later->status, Tile_layer::Tile_request::status_not_started);

    // This layer kind accepts a null callback. With nobody to ask or to tell, both calls just have
    // to return.
    const auto without_callback = Service_tile_layer::create(nullptr, nullptr);
    ASSERT_TRUE(without_callback->initialize(Geometry::Spatial_reference::create(3857), 0, 1024, extent.data(),
        scales.data(), resolutions.data(), 1, 96, 16, 16));
    without_callback->process_tile_request_(request_for(0, 0, 0));
    without_callback->cancel_requests({ request_for(0, 0, 0)->key }, true);
}

} // namespace Service_tile_layer_test
