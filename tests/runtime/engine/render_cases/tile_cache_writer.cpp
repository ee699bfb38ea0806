/*
 * Turns a tile cache described in memory into a folder of bundles, index files and two small XML
 * files. write_compact_cache groups the tiles by level and packet, gets their bytes from
 * tile_record_bytes and hands one group at a time to write_bundle, which lays out the records and
 * the index that finds them. Numbers go through the little-endian helpers into byte buffers, and
 * each buffer is written to disk in one go. A tile that cannot be encoded or a file that cannot be
 * written ends in a Case_error.
 */
#include "tile_cache_writer.h"

#include "Render_case.h"

#include "hal/kit/Bitmap.h"
#include "hal/kit/Colour.h"
#include "hal/kit/image_codecs.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace Tile_cache_writing {

constexpr int block_entries = 1024;
constexpr int entry_size = 5;
constexpr int bundle_header_size = 40;

// Appends the low 32 bits, least significant byte first: 40 becomes 28 00 00 00. The cast to
// unsigned keeps the shift well defined for negative values.
void put_int32(std::vector<std::uint8_t>& out, std::int64_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

void put_int64(std::vector<std::uint8_t>& out, std::int64_t value)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream failed too, so this one test covers both
    // opening and writing.
    if (!out)
        throw Case_error("cannot write " + file.string());
}

void write_text(const std::filesystem::path& file, const std::string& text)
{
    write_bytes(file, { text.begin(), text.end() });
}

std::string number_text(double value)
{
    std::ostringstream out;
    // 17 significant digits are enough for a double to be read back as the same value, so origins
    // and resolutions lose nothing in the XML.
    out.precision(17);
    out << value;
    return out.str();
}

// The bundle and its index for the tiles of one packet.
void write_bundle(const std::filesystem::path& folder, std::int32_t packet, std::int32_t first_row,
    std::int32_t first_column, const std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>>& records)
{
    // Holds everything behind the 40-byte header, so a position in it plus bundle_header_size is a
    // position in the file. The header record takes 4 + 16 bytes, which puts the first tile record
    // at 60.
    std::vector<std::uint8_t> body;
    // The header record: the rows and columns of the packet.
    put_int32(body, 16);
    for (const std::int32_t value : { first_row, first_row + packet - 1, first_column, first_column + packet - 1 })
        put_int32(body, value);
    const std::int64_t entries = static_cast<std::int64_t>(packet) * packet;
    // Slots of tiles the packet lacks keep 0, an offset no record can have because the header lies
    // there. An empty tile differs: its slot points to a record of length 0.
    std::vector<std::int64_t> offsets(static_cast<std::size_t>(entries), 0);
    std::size_t largest = 16;
    for (const auto& [number, bytes] : records) {
        // Tile numbers start at 1, slots at 0. The offset is taken before the length is appended,
        // so it points at the length prefix, not at the image bytes. If a number comes twice, the
        // later record wins in the index.
        offsets[static_cast<std::size_t>(number - 1)] = bundle_header_size + static_cast<std::int64_t>(body.size());
        put_int32(body, static_cast<std::int64_t>(bytes.size()));
        body.insert(body.end(), bytes.begin(), bytes.end());
        largest = std::max(largest, bytes.size());
    }
    std::vector<std::uint8_t> bundle;
    put_int32(bundle, 3);
    put_int32(bundle, static_cast<std::int64_t>(records.size()));
    put_int32(bundle, static_cast<std::int64_t>(largest));
    put_int32(bundle, entry_size);
    put_int64(bundle, 0);
    put_int64(bundle, 0);
    put_int64(bundle, bundle_header_size);
    bundle.insert(bundle.end(), body.begin(), body.end());

    // Rounds up to whole blocks: a packet of 128 has 16384 entries in 16 blocks, while a packet of
    // 3 has 9 entries in one block, whose other 1015 slots are written as 0.
    const std::int64_t blocks = (entries + block_entries - 1) / block_entries;
    std::vector<std::uint8_t> index;
    put_int32(index, 3);
    put_int32(index, blocks);
    put_int32(index, entries);
    put_int32(index, entry_size);
    for (std::int64_t slot = 0; slot < blocks * block_entries; ++slot) {
        const std::int64_t offset = slot < entries ? offsets[static_cast<std::size_t>(slot)] : 0;
        for (int i = 0; i < entry_size; ++i)
            index.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(offset) >> (8 * i)));
    }
    for (const std::int64_t value : { std::int64_t { 0 }, blocks, blocks, std::int64_t { 0 } })
        put_int32(index, value);

    char name[32];
    // The name carries the packet's first row and column in hexadecimal: row 128 and column 256
    // give R0080C0100.
    std::snprintf(name, sizeof name, "R%04xC%04x", static_cast<unsigned>(first_row), static_cast<unsigned>(first_column));
    write_bytes(folder / (std::string(name) + ".bundle"), bundle);
    write_bytes(folder / (std::string(name) + ".bundlx"), index);
}

std::string conf_xml(const Case_tile_cache& cache)
{
    std::string lods;
    for (const auto& level : cache.levels)
        lods += "<LODInfo><LevelID>" + std::to_string(level.level) + "</LevelID><Scale>" + number_text(level.scale)
            + "</Scale><Resolution>" + number_text(level.resolution) + "</Resolution></LODInfo>\n";
    const std::string side = std::to_string(cache.tile_size);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CacheInfo><TileCacheInfo><SpatialReference><WKID>"
        + std::to_string(cache.wkid) + "</WKID></SpatialReference>\n<TileOrigin><X>" + number_text(cache.origin[0])
        + "</X><Y>" + number_text(cache.origin[1]) + "</Y></TileOrigin><TileCols>" + side + "</TileCols><TileRows>"
        + side + "</TileRows><DPI>96</DPI>\n<LODInfos>\n" + lods + "</LODInfos></TileCacheInfo>\n"
        + "<TileImageInfo><CacheTileFormat>" + (cache.jpeg ? "JPEG" : "PNG")
        + "</CacheTileFormat></TileImageInfo>\n<CacheStorageInfo><StorageFormat>vexaMapCacheStorageModeCompact"
          "</StorageFormat><PacketSize>"
        + std::to_string(cache.packet) + "</PacketSize></CacheStorageInfo></CacheInfo>\n";
}

} // namespace Tile_cache_writing

std::vector<std::uint8_t> tile_record_bytes(const Case_tile_cache& cache, const Case_tile& tile)
{
    if (tile.content == Case_tile::Content::empty)
        return {};
    Kit::Bitmap bitmap;
    if (!bitmap.allocate(cache.tile_size, cache.tile_size))
        throw Case_error("cannot allocate a tile");
    const auto& c = tile.colour;
    bitmap.erase(Kit::argb(c[3], c[0], c[1], c[2]));
    auto bytes = cache.jpeg ? Kit::encode_jpeg(bitmap, 90) : Kit::encode_png(bitmap);
    if (bytes.empty())
        throw Case_error("cannot encode a tile");
    // Half of a valid encoding keeps the start of the image intact and cuts off its end.
    if (tile.content == Case_tile::Content::truncated)
        bytes.resize(bytes.size() / 2);
    return bytes;
}

void write_compact_cache(
    const Case_tile_cache& cache, const std::array<double, 4>& extent, const std::filesystem::path& root)
{
    using namespace Tile_cache_writing;
    // Level, first row, first column → (tile number, record bytes).
    std::map<std::array<std::int32_t, 3>, std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>>> bundles;
    // Tiles of one content and colour have the same bytes: each is encoded
    // once, which keeps caches of many one-colour tiles quick to write.
    std::map<std::pair<Case_tile::Content, std::array<std::uint8_t, 4>>, std::vector<std::uint8_t>> encoded;
    for (const auto& tile : cache.tiles) {
        // Integer division rounds down to the packet's first row, as rows are not negative: with
        // packets of 128, row 300 gives 256.
        const std::int32_t first_row = tile.row / cache.packet * cache.packet;
        const std::int32_t first_column = tile.column / cache.packet * cache.packet;
        // Numbers run down the rows first, then across the columns. Row 300, column 130 in packets
        // of 128 is 44 rows and 2 columns in, so 44 + 2 * 128 + 1 = 301.
        const std::int32_t number = (tile.row - first_row) + (tile.column - first_column) * cache.packet + 1;
        auto bytes = encoded.find({ tile.content, tile.colour });
        if (bytes == encoded.end())
            bytes = encoded.emplace(std::make_pair(tile.content, tile.colour), tile_record_bytes(cache, tile)).first;
        bundles[{ tile.level, first_row, first_column }].emplace_back(number, bytes->second);
    }
    // Made even when there are no tiles, since it also creates the root that the two files below
    // go into.
    std::filesystem::create_directories(root / "_alllayers");
    for (const auto& [block, records] : bundles) {
        char level[8];
        std::snprintf(level, sizeof level, "L%02d", block[0]);
        const auto folder = root / "_alllayers" / level;
        std::filesystem::create_directories(folder);
        write_bundle(folder, cache.packet, block[1], block[2], records);
    }
    write_text(root / "conf.xml", conf_xml(cache));
    write_text(root / "conf.cdi",
        "<EnvelopeN><XMin>" + number_text(extent[0]) + "</XMin><YMin>" + number_text(extent[1]) + "</YMin><XMax>"
            + number_text(extent[2]) + "</XMax><YMax>" + number_text(extent[3]) + "</YMax></EnvelopeN>");
}

} // namespace Render_cases
