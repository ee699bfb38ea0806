/*
 * Opens a compact tile cache as a map layer and serves its tiles as decoded images. initialize
 * reads the optional description and thumbnail, then the required configuration and extent, and
 * last builds the bundle locator from the packet size it found. The XML readers share one property
 * map that holds a single file at a time, so what is needed from one file must be taken before the
 * next is loaded. Tile requests then go through the locator under the tile mutex and are handed on
 * to the base class with a status.
 */
#include "map_renderer/tiles/Cache_tile_layer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/tiles/Bundle_locator.h"
#include "map_renderer/tiles/Tile_cache_stream_provider.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::string lower_case(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool equals_ignoring_case(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && lower_case(a) == lower_case(b);
}

// The extent with each pair in order; four NaN when a bound is NaN or the
// pairs still disagree.
Geometry::Envelope_2D normalised_extent(double xmin, double ymin, double xmax, double ymax)
{
    // Comparisons with NaN are false, so a NaN bound is not swapped here and fails the test below,
    // leaving the extent at its defaults. Bounds of 20 and −5 become −5 and 20.
    if (xmin > xmax)
        std::swap(xmin, xmax);
    if (ymin > ymax)
        std::swap(ymin, ymax);
    Geometry::Envelope_2D extent;
    if (xmax >= xmin && ymax >= ymin) {
        extent.xmin = xmin;
        extent.ymin = ymin;
        extent.xmax = xmax;
        extent.ymax = ymax;
    }
    return extent;
}

// A number as the whole text; NaN when the text is not one.
double parse_double(const std::string& text)
{
    // strtod skips leading white space and the loop skips trailing white space, so " 96 " gives
    // 96. "96x" stops at the x and gives NaN, as does empty text, where end stays at begin.
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    while (end != nullptr && *end != '\0' && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end == begin || end == nullptr || *end != '\0')
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

std::string tile_cache_info(const std::string& rest)
{
    return "/CacheInfo/TileCacheInfo/" + rest;
}

// lod_info("0/LevelID") yields "/CacheInfo/TileCacheInfo/LODInfos/LODInfo/0/LevelID".
std::string lod_info(const std::string& rest)
{
    return tile_cache_info("LODInfos/LODInfo/" + rest);
}

} // namespace

std::shared_ptr<Cache_tile_layer> Cache_tile_layer::create(std::shared_ptr<Spatial_reference_status_callback> callback)
{
    // The constructor is protected, so std::make_shared could not reach it; new works here because
    // this is a member.
    return std::shared_ptr<Cache_tile_layer>(new Cache_tile_layer(std::move(callback)));
}

Cache_tile_layer::Cache_tile_layer(std::shared_ptr<Spatial_reference_status_callback> callback)
    : Tile_layer(std::move(callback), layer_kind_code)
{ }

// Defined here because the header merely forward-declares the locator and the stream provider, and
// std::unique_ptr needs their complete types to delete them.
Cache_tile_layer::~Cache_tile_layer() = default;

void Cache_tile_layer::initialize(const std::string& path)
{
    // The tile mutex, not the layer's: the readers set the layer's spatial
    // reference and scales, which take the layer's mutex themselves. Two
    // callers racing to initialise meet here, and the second one throws.
    std::lock_guard lock(m_tile_mutex);
    if (initialized())
        throw Common::Invalid_call_exception("Layer has already been initialized!");
    if (path.empty())
        throw Common::Invalid_argument_exception("Path is empty!");
    m_stream_provider = std::make_unique<Tile_cache_stream_provider>(path);
    std::vector<std::uint8_t> bytes;
    // The results of these two readers are ignored: a cache without a description or thumbnail
    // still opens. Malformed JSON is different, as the parser's exception leaves initialize.
    if (m_stream_provider->read_mapserver_json(bytes))
        read_service_description(bytes);
    if (m_stream_provider->read_thumbnail(bytes))
        read_thumbnail(bytes);
    // The configuration comes before the extent: the extent reader looks for a spatial reference
    // in its own file when none is set yet, and loading that file replaces the configuration's
    // properties.
    if (!read_cache_configuration())
        throw Common::Internal_error_exception("Error reading cache configuration!");
    if (!read_cache_extent())
        throw Common::Internal_error_exception("Error reading cache extent!");
    // The locator needs the packet size from the configuration, so it is built after both readers
    // have succeeded. set_initialized is reached last, and an exception thrown earlier skips it.
    m_bundle_locator = std::make_unique<Bundle_locator>(
        std::shared_ptr<Stream_provider>(m_stream_provider->sub_provider("_alllayers")), packet_size());
    set_initialized();
}

void Cache_tile_layer::process_tile_request_(const std::shared_ptr<Tile_request>& request)
{
    if (request->cancelled)
        return;
    if (m_bundle_locator) {
        std::unique_lock lock(m_tile_mutex);
        // Checked again because the request may have been cancelled while this thread waited for
        // the mutex.
        if (request->cancelled)
            return;
        // Keys count levels from the coarsest; bundles are named by the
        // cache's own level numbers. A wrapped column is read where it lies
        // inside the world.
        const Tile_key& key = request->key;
        const auto& levels = scheme().levels;
        const std::int32_t row = key.row;
        const std::int32_t column = key.wrapped_column;
        std::vector<std::uint8_t> bytes;
        // The order matters: the level must be a valid index before it is used, and locate must
        // make the bundle current before tile_number uses its header fields. If key level 0 maps
        // to a cache level numbered 3, the folder is L03.
        if (key.level >= 0 && static_cast<std::size_t>(key.level) < levels.size()
            && m_bundle_locator->locate(levels[static_cast<std::size_t>(key.level)].level, row, column)
            && m_bundle_locator->bundle().read_tile(bytes, m_bundle_locator->tile_number(row, column))) {
            // The bytes are now in a local buffer, so the mutex is released before decoding and
            // other requests can read their bundles meanwhile.
            lock.unlock();
            request->image = Kit::decode_image(bytes.data(), bytes.size());
            if (request->image)
                request->status = Tile_request::status_image;
        }
    }
    // Covers each way of ending without a picture: no locator yet, a level out of range, a missing
    // bundle or tile, and bytes that do not decode.
    if (request->status != Tile_request::status_image)
        request->status = Tile_request::status_no_image;
    Tile_layer::process_tile_request_(request);
}

void Cache_tile_layer::on_unbind()
{
    Tile_layer::on_unbind();
    std::lock_guard lock(m_tile_mutex);
    // The same mutex guards tile reads, so the bundle is not closed in the middle of one. The
    // locator itself stays and opens a bundle again when asked.
    if (m_bundle_locator)
        m_bundle_locator->close();
}

// The old properties survive when the file cannot be read. Once it has been read they are
// replaced, even if the XML turns out incomplete; the result then is false, but the parts parsed
// so far can be looked up.
bool Cache_tile_layer::load_properties(const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    if (!m_stream_provider || !m_stream_provider->read_all(bytes, name))
        return false;
    Xml_property_map read;
    const bool complete
        = read_xml_properties(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), read);
    m_properties.clear();
    for (auto& [path, value] : read)
        m_properties.emplace(lower_case(path), std::move(value));
    return complete;
}

const std::string* Cache_tile_layer::find_text(const std::string& path) const
{
    const auto found = m_properties.find(lower_case(path));
    // The pointer form of any_cast gives null for a value that is not a string, so such a value
    // counts as missing. The result points into m_properties and is valid until the next
    // load_properties.
    return found == m_properties.end() ? nullptr : std::any_cast<std::string>(&found->second);
}

std::int32_t Cache_tile_layer::integer_at(const std::string& path) const
{
    const std::string* text = find_text(path);
    if (text == nullptr)
        return 0;
    const double value = parse_double(*text);
    // Written as a negated range test so that NaN, which fails both comparisons, is caught as
    // well. Converting a double outside the int32 range would be undefined. A fraction is cut off:
    // "96.7" gives 96.
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(value);
}

double Cache_tile_layer::number_at(const std::string& path) const
{
    const std::string* text = find_text(path);
    // Missing or unreadable text becomes NaN here, where integer_at gives 0.
    return text == nullptr ? std::numeric_limits<double>::quiet_NaN() : parse_double(*text);
}

bool Cache_tile_layer::read_cache_configuration()
{
    // Each step needs the properties of "conf.xml", so loading comes first; the first refusal
    // skips the remaining steps.
    return load_properties("conf.xml") && read_tiling_scheme() && read_tile_format() && read_storage_info();
}

bool Cache_tile_layer::read_tiling_scheme()
{
    Tiling_scheme& scheme = tiling_scheme();
    scheme.tile_width = integer_at(tile_cache_info("TileCols"));
    // The inverse is 0 for a missing or zero width, which avoids a division by zero; a width of
    // 256 gives 0.00390625.
    scheme.inverse_tile_width = scheme.tile_width != 0 ? 1.0 / scheme.tile_width : 0;
    scheme.tile_height = integer_at(tile_cache_info("TileRows"));
    scheme.inverse_tile_height = scheme.tile_height != 0 ? 1.0 / scheme.tile_height : 0;
    scheme.dpi = integer_at(tile_cache_info("DPI"));
    return read_spatial_reference(tile_cache_info("SpatialReference/")) && read_tile_origin()
        && read_levels_of_detail();
}

bool Cache_tile_layer::read_spatial_reference(const std::string& prefix)
{
    std::shared_ptr<Geometry::Spatial_reference> reference;
    try {
        // A WKID that is present decides the outcome: if it cannot be resolved, the WKT is not
        // tried. Unreadable WKID text reaches the factory as 0.
        if (has(prefix + "WKID")) {
            reference = Geometry::Spatial_reference::create_from_wkid(integer_at(prefix + "WKID"));
        } else if (const std::string* wkt = find_text(prefix + "WKT"); wkt != nullptr && !wkt->empty()) {
            reference = Geometry::Spatial_reference::create_from_wkt(*wkt);
        }
    } catch (const Common::Exception&) {
        // An unknown id or a text the coordinate-system reader refuses.
        reference.reset();
    }
    if (!reference)
        return false;
    set_spatial_references(std::move(reference));
    return true;
}

bool Cache_tile_layer::read_tile_origin()
{
    // A missing coordinate is stored as NaN and does not refuse the file.
    tiling_scheme().origin_x = number_at(tile_cache_info("TileOrigin/x"));
    tiling_scheme().origin_y = number_at(tile_cache_info("TileOrigin/y"));
    return true;
}

bool Cache_tile_layer::read_levels_of_detail()
{
    tiling_scheme().levels.clear();
    // A path without an index is tried first, for a file with a single LODInfo. Otherwise the
    // elements are read as LODInfo/0/, LODInfo/1/ and so on until one lacks a LevelID, so levels
    // after a gap are not read. The loop body is empty because the condition does the reading.
    if (!read_level_of_detail(lod_info(""))) {
        for (int n = 0; read_level_of_detail(lod_info(std::to_string(n) + "/")); ++n) { }
    }
    return !tiling_scheme().levels.empty();
}

bool Cache_tile_layer::read_level_of_detail(const std::string& prefix)
{
    // LevelID alone decides whether a level exists; a missing scale or resolution is passed on as
    // NaN.
    if (!has(prefix + "LevelID"))
        return false;
    tiling_scheme().add_level(
        integer_at(prefix + "LevelID"), number_at(prefix + "scale"), number_at(prefix + "Resolution"));
    return true;
}

bool Cache_tile_layer::read_tile_format()
{
    const std::string* format = find_text("/CacheInfo/TileImageInfo/CacheTileFormat");
    // Anything other than "JPEG" in any letter case, including a missing element, selects ".png".
    m_tile_file_extension = format != nullptr && equals_ignoring_case(*format, "JPEG") ? ".jpg" : ".png";
    return true;
}

bool Cache_tile_layer::read_storage_info()
{
    const std::string* format = find_text("/CacheInfo/CacheStorageInfo/StorageFormat");
    if (format == nullptr || !equals_ignoring_case(*format, "vexaMapCacheStorageModeCompact"))
        return false;
    // A missing or unreadable packet size becomes 0 and is accepted here, but locate then refuses
    // each tile.
    tiling_scheme().packet_size = integer_at("/CacheInfo/CacheStorageInfo/PacketSize");
    return true;
}

bool Cache_tile_layer::read_cache_extent()
{
    // From here on the property map holds "conf.cdi", so lookups of "conf.xml" paths no longer
    // find that file's values.
    if (!load_properties("conf.cdi"))
        return false;
    const double xmin = number_at("/EnvelopeN/XMin");
    const double ymin = number_at("/EnvelopeN/YMin");
    const double xmax = number_at("/EnvelopeN/XMax");
    const double ymax = number_at("/EnvelopeN/YMax");
    // A reference already set takes precedence over the one in this file. Missing bounds do not
    // refuse the file; they lead to a NaN extent.
    if (!spatial_reference() && !read_spatial_reference("/EnvelopeN/SpatialReference/"))
        return false;
    tiling_scheme().full_extent = normalised_extent(xmin, ymin, xmax, ymax);
    m_full_extent = tiling_scheme().full_extent;
    return true;
}

// Walks the JSON as a stream of tokens. Each nested reader is entered on its opening token and
// consumes up to the matching end, and unwanted values are passed over with skip_children, so that
// the caller's next token is again a sibling. Breaking that balance would make the loops take
// nested members for outer ones.
bool Cache_tile_layer::read_service_description(const std::vector<std::uint8_t>& bytes)
{
    using Common::JSON_token;
    Common::JSON_parser parser(std::string(bytes.begin(), bytes.end()));
    const auto is = [](const std::string& name, const char* wanted) { return equals_ignoring_case(name, wanted); };
    // The current value as a number; anything else counts as 0.
    const auto number = [&parser] {
        const JSON_token token = parser.current_token();
        if (token == JSON_token::value_double || token == JSON_token::value_int32 || token == JSON_token::value_int64)
            return parser.current_double();
        parser.skip_children();
        return 0.0;
    };
    double min_scale = 0;
    double max_scale = 0;
    std::string legend;
    Geometry::Envelope_2D initial_extent;

    const auto read_initial_extent = [&] {
        // A bound that is absent or not a number stays 0, whereas a description with no
        // initialExtent object leaves the extent at its defaults.
        double bounds[4] = { 0, 0, 0, 0 };
        static const char* const names[4] = { "xmin", "ymin", "xmax", "ymax" };
        while (parser.next_token() == JSON_token::field_name) {
            const std::string name = parser.current_string();
            parser.next_token();
            // The position in names is also the index into bounds, so the two arrays must keep the
            // same order.
            const auto which = std::find_if(
                std::begin(names), std::end(names), [&](const char* wanted) { return is(name, wanted); });
            if (which != std::end(names))
                bounds[which - std::begin(names)] = number();
            else
                parser.skip_children();
        }
        initial_extent = normalised_extent(bounds[0], bounds[1], bounds[2], bounds[3]);
    };
    const auto read_contents = [&] {
        while (parser.next_token() == JSON_token::field_name) {
            const std::string name = parser.current_string();
            const JSON_token value = parser.next_token();
            if (is(name, "minScale"))
                min_scale = number();
            else if (is(name, "maxScale"))
                max_scale = number();
            else if (is(name, "initialExtent") && value == JSON_token::start_object)
                read_initial_extent();
            else
                parser.skip_children();
        }
    };
    // A resource supplies the legend only when its first member is "name"
    // with the value "legend": the member after it is the legend.
    const auto read_resource = [&] {
        bool first = true;
        bool next_is_legend = false;
        while (parser.next_token() == JSON_token::field_name) {
            // Taken before next_token moves on, because current_string then refers to the value
            // and no longer to the member's name.
            const bool names_itself = first && is(parser.current_string(), "name");
            first = false;
            const JSON_token value = parser.next_token();
            if (next_is_legend) {
                // For { "name": "legend", "contents": { … } } the first pass sets next_is_legend
                // and the second stores the contents as text. Objects and arrays are stored whole;
                // a plain value is stored as its token text. If several resources qualify, the
                // last one wins.
                legend = value == JSON_token::start_object || value == JSON_token::start_array
                    ? parser.current_value_text()
                    : parser.current_token_text();
                next_is_legend = false;
                continue;
            }
            next_is_legend = names_itself && value == JSON_token::value_string && is(parser.current_string(), "legend");
            parser.skip_children();
        }
    };
    const auto read_resources = [&] {
        for (JSON_token token = parser.next_token(); token != JSON_token::end_array && token != JSON_token::none;
             token = parser.next_token()) {
            if (token == JSON_token::start_object)
                read_resource();
            else
                parser.skip_children();
        }
    };

    if (parser.next_token() != JSON_token::start_object)
        return false;
    while (parser.next_token() == JSON_token::field_name) {
        const std::string name = parser.current_string();
        const JSON_token value = parser.next_token();
        if (is(name, "contents") && value == JSON_token::start_object)
            read_contents();
        else if (is(name, "resources") && value == JSON_token::start_array)
            read_resources();
        else
            parser.skip_children();
    }
    // The minimum scale must be the larger number: 1000 and 5000 come out as 5000 and 1000. A 0,
    // which also stands for a missing scale, leaves the pair as it was read.
    if (min_scale != 0 && max_scale != 0 && max_scale > min_scale)
        std::swap(min_scale, max_scale);
    // The layer is changed after the whole text has been parsed, so an exception from the parser
    // leaves the earlier extent, legend and scales in place. The legend becomes empty when no
    // resource supplied one.
    m_initial_extent = initial_extent;
    m_legend = std::move(legend);
    set_max_scale(max_scale);
    set_min_scale(min_scale);
    return true;
}

bool Cache_tile_layer::read_thumbnail(const std::vector<std::uint8_t>& bytes)
{
    auto bitmap = Kit::decode_image(bytes.data(), bytes.size());
    // The size is checked as well as the pixels, so an empty picture does not replace the current
    // thumbnail.
    if (!bitmap || !bitmap->has_pixels() || bitmap->width() <= 0 || bitmap->height() <= 0)
        return false;
    set_thumbnail(HAL::Image_ARGB_32::create(std::move(bitmap)));
    return true;
}

const Tiling_scheme& Cache_tile_layer::scheme() const
{
    // The base hands its scheme to subclasses for filling only; reading it
    // changes nothing.
    return const_cast<Cache_tile_layer*>(this)->tiling_scheme();
}

std::vector<Level_of_detail> Cache_tile_layer::levels_of_detail() const
{
    // Returns a copy, so the caller can keep or change the list without touching the scheme.
    return scheme().levels;
}

std::int32_t Cache_tile_layer::tile_width() const
{
    return scheme().tile_width;
}

std::int32_t Cache_tile_layer::tile_height() const
{
    return scheme().tile_height;
}

std::int32_t Cache_tile_layer::dpi() const
{
    return scheme().dpi;
}

std::int32_t Cache_tile_layer::packet_size() const
{
    // 0 until "conf.xml" has been read, provided the scheme starts out that way, and also when the
    // file gives no usable number.
    return scheme().packet_size;
}

std::pair<double, double> Cache_tile_layer::tile_origin() const
{
    // Either coordinate is NaN when the configuration did not supply it as a number.
    return { scheme().origin_x, scheme().origin_y };
}

} // namespace Vexa_runtimecore::Map_renderer
