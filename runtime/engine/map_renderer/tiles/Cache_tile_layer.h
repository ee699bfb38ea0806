#pragma once

#include "map_renderer/tiles/Tile_layer.h"
#include "map_renderer/tiles/read_xml_properties.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Bundle_locator;
class Tile_cache_stream_provider;

// A local compact tile cache shown as a tiled layer: a cache folder on disk
// or a tile package (".tpk"). The tiling scheme is read once from the
// cache's "conf.xml" and "conf.cdi" (and, in a package, "mapserver.json"
// and "thumbnail.png"); tiles are read from the bundles below "_alllayers".
// The readers answer false for a file they refuse and leave what they read
// before the refusal in place; initialize turns that into an exception.
class Cache_tile_layer : public Tile_layer
{
public:
    static constexpr std::int32_t layer_kind_code = 260;

    static std::shared_ptr<Cache_tile_layer> create(std::shared_ptr<Spatial_reference_status_callback> callback);
    ~Cache_tile_layer() override;

    // path: a cache root folder or a ".tpk" file (any letter case). Throws
    // Invalid_call_exception (16) when already initialized,
    // Invalid_argument_exception (3) for an empty path, the stream
    // provider's exceptions for a package that does not open, and
    // Internal_error_exception (19) when "conf.xml" or "conf.cdi" is refused.
    void initialize(const std::string& path);

    // Reads the tile from its bundle and decodes it; status 3 when the
    // bundle, the record or the image is missing. A request cancelled before
    // it runs reads and reports nothing.
    void process_tile_request_(const std::shared_ptr<Tile_request>& request) override;
    // Also closes the open bundle; a later request opens it again.
    void on_unbind() override;

    bool read_cache_configuration();
    bool read_cache_extent();
    // The bytes of "mapserver.json". Malformed JSON raises the parser's
    // exception.
    bool read_service_description(const std::vector<std::uint8_t>& bytes);
    // The bytes of "thumbnail.png": the layer's thumbnail when they decode
    // to a picture with pixels, else nothing changes.
    bool read_thumbnail(const std::vector<std::uint8_t>& bytes);

    // The steps of reading "conf.xml", each on its flattened properties.
    bool read_tiling_scheme();
    bool read_spatial_reference(const std::string& prefix);
    bool read_tile_origin();
    bool read_levels_of_detail();
    bool read_level_of_detail(const std::string& prefix);
    bool read_tile_format();
    bool read_storage_info();

    std::vector<Level_of_detail> levels_of_detail() const;
    std::int32_t tile_width() const;
    std::int32_t tile_height() const;
    std::int32_t dpi() const;
    std::int32_t packet_size() const;
    std::pair<double, double> tile_origin() const;
    const std::string& tile_file_extension() const { return m_tile_file_extension; }
    const Geometry::Envelope_2D& initial_extent() const { return m_initial_extent; }
    const std::string& legend() const { return m_legend; }

    // The stream provider of the cache root; null before initialize.
    Tile_cache_stream_provider* stream_provider() const { return m_stream_provider.get(); }

protected:
    explicit Cache_tile_layer(std::shared_ptr<Spatial_reference_status_callback> callback);

private:
    const Tiling_scheme& scheme() const;
    // Reads a flattened XML file of the cache root into m_properties, with
    // every path lower-cased so that lookups ignore letter case.
    bool load_properties(const std::string& name);
    const std::string* find_text(const std::string& path) const;
    bool has(const std::string& path) const { return find_text(path) != nullptr; }
    std::int32_t integer_at(const std::string& path) const;
    double number_at(const std::string& path) const;

    std::mutex m_tile_mutex; // initialisation, then one bundle read at a time
    std::unique_ptr<Tile_cache_stream_provider> m_stream_provider;
    std::unique_ptr<Bundle_locator> m_bundle_locator;
    Xml_property_map m_properties;
    std::string m_tile_file_extension = ".png";
    Geometry::Envelope_2D m_initial_extent;
    std::string m_legend;
};

} // namespace Vexa_runtimecore::Map_renderer
