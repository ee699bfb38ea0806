// Kind "tiles": a tile layer of "layer" ("cache": a compact cache folder,
// "package": the same folder in a stored .tpk, "service": a service tile
// layer whose requests are answered from the cache) over a map of the
// cache's "wkid" showing the case's "view". "cache" is {"tile_size",
// "packet", "origin", "format" ("png" | "jpeg"), "wkid", "levels": [{"level",
// "resolution", "scale"}], "tiles": [{"level", "row", "column", "color"} or
// {..., "bytes": "truncated" | "empty"}]}. The runner writes the cache with a
// writer of its own, lets every request be answered (a missing tile asks
// for its parent) and draws the layer once its fades have ended, with the
// optional "brightness", "contrast", "gamma" and "opacity". Path "gpu".
//
// Without modifiers and at opacity 1 every pixel is also checked against
// the cache itself: the opaque solid tile of the view's level under it, or
// of the nearest coarser level that has one, or the background.
#include "gpu_frame.h"
#include "kinds.h"
#include "scratch_folder.h"
#include "tile_cache_writer.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/tiles/Cache_tile_layer.h"
#include "map_renderer/tiles/Service_tile_layer.h"

#include "gl_fixture.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace Tiles_kind {

// The limit of 1e9 keeps the cast within 32 bits: 2.5 and 3e9 are both refused instead of being
// cut to some other number.
std::int32_t integer_of(const JSON_value& value, const std::string& what)
{
    const double number = number_of(value, what);
    if (number != std::floor(number) || std::fabs(number) > 1e9)
        throw Case_error(what + " is not a whole number");
    return static_cast<std::int32_t>(number);
}

// An unknown member is an error, so a misspelt key cannot quietly leave a default in place. The
// level number and scale may be left out and stay 0; the resolution may not.
Case_level level_of(const JSON_value& value)
{
    Case_level level;
    Common::JSON_object_iterator it(json_object_of(value, "a \"levels\" entry"));
    while (it.next()) {
        const auto& key = it.current_key();
        if (key == "level")
            level.level = integer_of(*it.current(), "\"level\"");
        else if (key == "resolution")
            level.resolution = number_of(*it.current(), "\"resolution\"");
        else if (key == "scale")
            level.scale = number_of(*it.current(), "\"scale\"");
        else
            throw Case_error("unknown level member \"" + key + "\"");
    }
    // Written as a negation so that a NaN is refused as well.
    if (!(level.resolution > 0))
        throw Case_error("a level without a positive \"resolution\"");
    return level;
}

Case_tile tile_of(const JSON_value& value)
{
    Case_tile tile;
    bool coloured = false;
    bool broken = false;
    Common::JSON_object_iterator it(json_object_of(value, "a \"tiles\" entry"));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "level") {
            tile.level = integer_of(member, "\"level\"");
        } else if (key == "row") {
            tile.row = integer_of(member, "\"row\"");
        } else if (key == "column") {
            tile.column = integer_of(member, "\"column\"");
        } else if (key == "color") {
            tile.colour = rgba_of(member, "a tile's \"color\"");
            coloured = true;
        } else if (key == "bytes") {
            const auto bytes = json_text_of(member, "\"bytes\"");
            if (bytes != "truncated" && bytes != "empty")
                throw Case_error("\"bytes\" is not \"truncated\" or \"empty\"");
            tile.content = bytes == "empty" ? Case_tile::Content::empty : Case_tile::Content::truncated;
            broken = true;
        } else {
            throw Case_error("unknown tile member \"" + key + "\"");
        }
    }
    // The flags are equal when both members are given or neither is, and both cases are refused. A
    // tile with "bytes" therefore keeps the default colour, which is what a truncated tile is
    // encoded from.
    if (coloured == broken)
        throw Case_error("a tile needs either \"color\" or \"bytes\"");
    // write_compact_cache finds a tile's packet by integer division, which would round a negative
    // row or column towards zero and so into the wrong packet.
    if (tile.row < 0 || tile.column < 0)
        throw Case_error("a tile's row and column are not negative");
    return tile;
}

// Reads the members in whatever order they come and checks them after the loop, because the rules
// tie members together: tiles may be listed before the levels they name.
Case_tile_cache cache_of(const JSON_value& value)
{
    Case_tile_cache cache;
    Common::JSON_object_iterator it(json_object_of(value, "\"cache\""));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "tile_size") {
            cache.tile_size = integer_of(member, "\"tile_size\"");
        } else if (key == "packet") {
            cache.packet = integer_of(member, "\"packet\"");
        } else if (key == "origin") {
            const auto origin = numbers_of(member, 2, "\"origin\"");
            cache.origin = { origin[0], origin[1] };
        } else if (key == "format") {
            const auto format = json_text_of(member, "\"format\"");
            if (format != "png" && format != "jpeg")
                throw Case_error("\"format\" is not \"png\" or \"jpeg\"");
            cache.jpeg = format == "jpeg";
        } else if (key == "wkid") {
            cache.wkid = integer_of(member, "\"wkid\"");
        } else if (key == "levels") {
            const auto& levels = json_array_of(member, "\"levels\"");
            for (std::size_t i = 0; i < levels.size(); ++i)
                cache.levels.push_back(level_of(*levels.get_value(i)));
        } else if (key == "tiles") {
            const auto& tiles = json_array_of(member, "\"tiles\"");
            for (std::size_t i = 0; i < tiles.size(); ++i)
                cache.tiles.push_back(tile_of(*tiles.get_value(i)));
        } else {
            throw Case_error("unknown cache member \"" + key + "\"");
        }
    }
    // The lower limit on the packet also keeps the divisions in write_compact_cache from dividing
    // by zero; the upper one bounds an index at 65536 entries.
    if (cache.tile_size < 1 || cache.tile_size > 512 || cache.packet < 1 || cache.packet > 256)
        throw Case_error("\"tile_size\" must lie in 1...512 and \"packet\" in 1...256");
    if (cache.levels.empty())
        throw Case_error("a cache without \"levels\"");
    // Strictly falling resolutions make a smaller index mean a coarser level, which
    // check_against_cache relies on when it walks the indices down to find a parent.
    for (std::size_t i = 1; i < cache.levels.size(); ++i)
        if (!(cache.levels[i].resolution < cache.levels[i - 1].resolution))
            throw Case_error("\"levels\" must go from the coarsest to the finest");
    // Cache_answers searches the levels for a tile's number without an end test, so an unlisted
    // level has to be stopped here.
    for (const auto& tile : cache.tiles) {
        const bool known = std::any_of(
            cache.levels.begin(), cache.levels.end(), [&](const Case_level& level) { return level.level == tile.level; });
        if (!known)
            throw Case_error("a tile of a level the cache does not list");
    }
    return cache;
}

// Stands in for the performance counter while it lives, so that fades end
// when the runner moves it on.
class Runner_clock
{
public:
    // The source is set for the whole process and the destructor resets it whatever was there
    // before, so just one of these may live at a time.
    Runner_clock() { Map_renderer::Performance_counter::set_source(&ticks, 1000); }
    ~Runner_clock() { Map_renderer::Performance_counter::reset_source(); }
    Runner_clock(const Runner_clock&) = delete;
    Runner_clock& operator=(const Runner_clock&) = delete;

    // Time stands still between calls. The count is not put back when a clock goes, so a later one
    // in the same process goes on from there and time never runs backwards.
    static void advance() { now_ms += 10000; }

private:
    static std::int64_t ticks() { return now_ms.load(); }
    // Atomic because the counter may be read on other threads while the runner moves it.
    static inline std::atomic<std::int64_t> now_ms { 1000 };
};

// Answers a service tile layer's requests from the case's cache, on the
// worker thread that asks; a tile the cache lacks is answered as none.
class Cache_answers : public Map_renderer::Service_tile_layer::Tile_request_callback
{
public:
    // Encodes all records up front, so request_tile merely reads the map and worker threads can
    // call it together without a lock.
    explicit Cache_answers(const Case_tile_cache& cache)
    {
        for (const auto& tile : cache.tiles) {
            std::size_t index = 0;
            // Tiles carry the level's number, but requests carry its index in the list: with
            // levels numbered 5 and 6, a tile of level 6 is stored under index 1.
            while (cache.levels[index].level != tile.level)
                ++index;
            m_records[{ static_cast<std::int32_t>(index), tile.row, tile.column }] = tile_record_bytes(cache, tile);
        }
    }
    void request_tile(std::int32_t level, std::int32_t column, std::int32_t row) override
    {
        // The layer is created with this object as its callback, so a shared pointer back would
        // keep both alive for good. The lock also holds the layer until the answer is delivered;
        // once the layer is gone there is nobody to answer.
        const auto target = layer.lock();
        if (!target)
            return;
        // The key has the row before the column, while request_tile and set_tile take the column
        // first.
        const auto found = m_records.find({ level, row, column });
        if (found == m_records.end()) {
            target->set_tile(level, column, row, nullptr, 0);
            return;
        }
        const auto& bytes = found->second;
        target->set_tile(level, column, row, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    // Nothing to cancel: request_tile answers before it returns, so no request is left open here.
    void cancel_tile(std::int32_t, std::int32_t, std::int32_t) override { }

    // Set after construction, since the layer needs its callback first. Until then requests are
    // dropped unanswered.
    std::weak_ptr<Map_renderer::Service_tile_layer> layer;

private:
    // (level index, row, column) → record bytes.
    std::map<std::array<std::int32_t, 3>, std::vector<std::uint8_t>> m_records;
};

// Keeps a missing member apart from one given with a neutral value: a given one is passed to the
// layer and turns off the check against the cache.
std::optional<float> optional_number(const Render_case& c, const char* name)
{
    const auto json = c.member(name);
    if (!json)
        return std::nullopt;
    return static_cast<float>(number_of(*json, std::string("\"") + name + "\""));
}

// Every request sent has been answered: each tile still pending has failed.
bool answered(const Map_renderer::Tile_layer& layer)
{
    for (const auto& key : layer.pending_keys()) {
        const auto request = layer.pending_request(key);
        // A request that is gone by the time it is looked up counts as answered. One without an
        // image stays pending, so its status has to be read, or the wait in render_tiles would run
        // into its time limit.
        if (request && request->status != Map_renderer::Tile_layer::Tile_request::status_no_image)
            return false;
    }
    return true;
}

// What the cache puts under each pixel of the view at `level_index`: the
// opaque solid tile there or at the nearest coarser level, else the
// background. Pixels under a tile that is not opaque are not judged.
void check_against_cache(const Render_case& c, const Case_tile_cache& cache, std::size_t level_index,
    const Kit::Bitmap& image)
{
    // Keyed by level number, row and column, with pointers into the cache, which has to outlive
    // the map. Of two tiles at one place the later counts, as it does in Cache_answers and in a
    // bundle's index.
    std::map<std::array<std::int32_t, 3>, const Case_tile*> tiles;
    for (const auto& tile : cache.tiles)
        tiles[{ tile.level, tile.row, tile.column }] = &tile;
    const double resolution = (c.view[2] - c.view[0]) / c.width;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Samples at pixel centres, with y running down from the top of the view. For a view
            // from 0 to 1024 drawn 256 pixels wide the resolution is 4, and pixel 0 is judged at
            // 2.
            const double mx = c.view[0] + (x + 0.5) * resolution;
            const double my = c.view[3] - (y + 0.5) * resolution;
            std::optional<std::array<std::uint8_t, 4>> want = c.background;
            // Tests before it decrements, so the unsigned index stops cleanly after 0: from level
            // index 2 the loop visits 2, 1 and 0.
            for (std::size_t l = level_index + 1; l-- > 0;) {
                const double side = cache.tile_size * cache.levels[l].resolution;
                // A tile of 256 pixels at resolution 4 spans 1024 units, so 1500 units right of
                // the origin is column 1. Floor puts points left of or above the origin in column
                // or row -1, not in 0, where a plain cast would put those just outside.
                const auto column = static_cast<std::int32_t>(std::floor((mx - cache.origin[0]) / side));
                const auto row = static_cast<std::int32_t>(std::floor((cache.origin[1] - my) / side));
                const auto found = tiles.find({ cache.levels[l].level, row, column });
                // Truncated and empty tiles count as missing here, so the search goes on to the
                // coarser level, just as the layer is told to ask for the parent.
                if (found == tiles.end() || found->second->content != Case_tile::Content::solid)
                    continue;
                // A tile that is not opaque ends the search too, but with no expected colour,
                // because what shows through it is not worked out here.
                want = found->second->colour[3] == 255 ? std::optional(found->second->colour) : std::nullopt;
                break;
            }
            if (!want)
                continue;
            const std::uint32_t word = image.pixel(x, y);
            // Unpacks the pixel with red in the lowest byte, the order of the case's colours. The
            // comparison is exact, with no tolerance.
            const std::array<std::uint8_t, 4> got { static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24) };
            if (got != *want)
                throw Case_error("pixel (" + std::to_string(x) + ", " + std::to_string(y)
                    + ") is not the colour the cache puts there");
        }
    }
}

} // namespace Tiles_kind

// Runs a case in four steps: read and check the description, build the layer from the chosen
// source, let its requests settle, then draw and check. Whatever goes wrong in the case or in the
// layer's set-up is thrown as a Case_error.
void render_tiles(const Render_case& c, Kit::Bitmap& image)
{
    using namespace Tiles_kind;
    const auto layer_json = c.member("layer");
    const auto cache_json = c.member("cache");
    if (!layer_json || !cache_json)
        throw Case_error("a tiles case needs \"layer\" and \"cache\"");
    const std::string kind = json_text_of(*layer_json, "\"layer\"");
    if (kind != "cache" && kind != "package" && kind != "service")
        throw Case_error("\"layer\" is not \"cache\", \"package\" or \"service\"");
    const Case_tile_cache cache = cache_of(*cache_json);
    const double resolution = (c.view[2] - c.view[0]) / c.width;
    // The number of levels stands for "not found". The view has to match a level to within one
    // part in 1e9, so that one tile pixel falls on one image pixel and colours are not blended by
    // scaling.
    std::size_t level_index = cache.levels.size();
    for (std::size_t i = 0; i < cache.levels.size(); ++i)
        if (std::fabs(cache.levels[i].resolution - resolution) <= resolution * 1e-9)
            level_index = i;
    if (level_index == cache.levels.size())
        throw Case_error("the view's resolution is none of the cache's levels");
    const auto brightness = optional_number(c, "brightness");
    const auto contrast = optional_number(c, "contrast");
    const auto gamma = optional_number(c, "gamma");
    const auto opacity = optional_number(c, "opacity");
    const auto reference = Geometry::Spatial_reference::create(cache.wkid);
    if (!reference)
        throw Case_error("\"wkid\" names no spatial reference");

    // Declared before the layer and therefore destroyed after this function's hold on it, so the
    // folder with the store or cache files is still there when that hold ends. The clock likewise
    // stays in place until then.
    const Scratch_folder scratch("render_tiles_" + c.name);
    const Runner_clock clock;
    std::shared_ptr<Map_renderer::Tile_layer> layer;
    std::shared_ptr<Cache_answers> answers;
    if (kind == "service") {
        answers = std::make_shared<Cache_answers>(cache);
        const auto service = Map_renderer::Service_tile_layer::create(nullptr, answers);
        // Has to come before the layer is prepared below, as the callback drops requests while it
        // has no layer.
        answers->layer = service;
        std::vector<double> scales, resolutions;
        for (const auto& level : cache.levels) {
            scales.push_back(level.scale);
            resolutions.push_back(level.resolution);
        }
        service->set_store_path((scratch.path() / "store.sqlite").string());
        if (!service->initialize(reference, cache.origin[0], cache.origin[1], c.view.data(), scales.data(),
                resolutions.data(), static_cast<std::int32_t>(cache.levels.size()), 96, cache.tile_size,
                cache.tile_size))
            throw Case_error("the service tile layer refuses the cache's scheme");
        layer = service;
    } else {
        const auto root = scratch.path() / "tree" / "Layers";
        write_compact_cache(cache, c.view, root);
        std::filesystem::path path = root;
        if (kind == "package") {
            path = scratch.path() / "cache.tpk";
            // Changing into the tree first makes the entries start with "Layers/" instead of the
            // scratch path, so that path has to be absolute for the package to land in the right
            // place. The option -0 stores the files uncompressed.
            const std::string command = "cd '" + (scratch.path() / "tree").string() + "' && '" TALLYFORM_ZIP_TOOL
                                        "' -0 -q -r -X '" + path.string() + "' Layers";
            if (std::system(command.c_str()) != 0)
                throw Case_error("zip could not pack the cache");
        }
        const auto cached = Map_renderer::Cache_tile_layer::create(nullptr);
        // Turns the engine's exception into a Case_error, so a refused cache is reported as a
        // failure of the case with the engine's own message.
        try {
            cached->initialize(path.string());
        } catch (const Common::Exception& error) {
            throw Case_error("the cache tile layer refuses the cache: " + error.message());
        }
        layer = cached;
    }
    layer->set_request_parent_on_missing_tile(true);
    // A limit far above the number of tiles in a view, so uploads are not spread over more frames
    // than the three drawn below.
    layer->set_maximum_uploads_per_draw(1 << 20);
    if (brightness)
        layer->set_brightness(*brightness);
    if (contrast)
        layer->set_contrast(*contrast);
    if (gamma)
        layer->set_gamma(*gamma);
    if (opacity)
        layer->set_opacity(*opacity);

    Gl_fixture gl(c.width, c.height);
    const auto device = HAL::Device::create(1, nullptr);
    const auto map = Map_renderer::Map::create(nullptr, nullptr, static_cast<float>(c.dpi), 72, false, nullptr, 0);
    if (!map)
        throw Case_error("the map cannot be set up");
    {
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(reference);
    }
    map->set_size(c.width, c.height);
    map->set_extent(Geometry::Envelope_2D(c.view[0], c.view[1], c.view[2], c.view[3]));
    map->add_layer(layer);

    // Each pass issues what the last one queued: the parents of missing
    // tiles, and theirs.
    std::shared_ptr<Map_renderer::Drawable::Render_properties> properties;
    // One deadline for all passes together, not 10 seconds for each.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const int passes = 2 * static_cast<int>(cache.levels.size()) + 1;
    // The first pass always runs, since nothing is queued before the layer is first prepared.
    // Later ones run while keys are queued, up to 2 * levels + 1 passes, so three levels allow 7
    // and a queue that never empties cannot loop for ever.
    for (int pass = 0; pass == 0 || (pass < passes && !layer->queued_keys().empty()); ++pass) {
        map->request_full_redraw();
        layer->prepare(properties, map->display_properties());
        while (!answered(*layer)) {
            if (std::chrono::steady_clock::now() > end)
                throw Case_error("the layer's requests were not answered in 10 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const auto display = map->display_properties();
    // The clock moves before each frame is prepared, so a fade begun in one frame is long over by
    // the next. Each frame draws into the same image, and the last one is what gets checked and
    // returned.
    for (int frame = 0; frame < 3; ++frame) {
        Runner_clock::advance();
        layer->prepare(properties, display);
        draw_gpu_frame(gl, device, c.background, image, [&] { layer->draw(device, properties, display); });
    }
    // JPEG is left out because it is lossy and may shift even a plain colour, which the exact
    // comparison would report.
    if (!brightness && !contrast && !gamma && !opacity && !cache.jpeg)
        check_against_cache(c, cache, level_index, image);
    // The textures go back to the map and are freed here, on the drawing
    // thread.
    map->remove_layer_at(0);
    map->free_disposed_resources();
}

} // namespace Render_cases
