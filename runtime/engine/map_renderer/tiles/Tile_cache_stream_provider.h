#pragma once

#include "map_renderer/tiles/Stream_provider.h"
#include "map_renderer/tiles/Uncompressed_zip_reader.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A tile cache as a folder tree or as a tile package (a ".tpk" zip archive
// of the same tree), read by names relative to a root. In a package the
// root is the folder that holds "conf.xml", extended by sub-provider names;
// in a folder cache names are taken relative to the folder's path.
class Tile_cache_stream_provider : public Stream_provider,
                                   public std::enable_shared_from_this<Tile_cache_stream_provider>
{
public:
    // A package when the path ends in ".tpk" in any letter case, else a
    // folder. A package that does not open raises Internal_error_exception
    // (19); one without "conf.xml" in a folder raises File_exception (14).
    explicit Tile_cache_stream_provider(const std::string& path);
    // Shares the package reader; the shared-from-this link starts empty.
    Tile_cache_stream_provider(const Tile_cache_stream_provider& other);

    bool is_package() const { return m_is_package; }
    const std::string& root() const { return m_root; }

    // The provider of the sub-folder name (caller owns).
    std::unique_ptr<Tile_cache_stream_provider> sub_provider(const std::string& name) const;

    bool exists(const std::string& name) override;
    std::unique_ptr<Common::Stream> open(const std::string& name) override;
    bool read_all(std::vector<std::uint8_t>& bytes, const std::string& name) override;

    // The package's side files, found anywhere in it; a folder cache has
    // none and answers false.
    bool read_mapserver_json(std::vector<std::uint8_t>& bytes);
    bool read_thumbnail(std::vector<std::uint8_t>& bytes);

private:
    bool read_side_file(std::vector<std::uint8_t>& bytes, const std::string& name);

    bool m_is_package = false;
    std::string m_root;
    std::shared_ptr<Uncompressed_zip_reader> m_package_reader;
};

} // namespace Vexa_runtimecore::Map_renderer
