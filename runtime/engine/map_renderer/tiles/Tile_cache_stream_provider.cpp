/*
 * Serves the files of a tile cache by relative name, from disk below the base path or from the
 * entries of a zip package below its root. The constructor settles which of the two it is, and the
 * lookups branch on that. A sub-provider is a copy with a longer root that shares the open reader.
 * read_all goes through open and so refuses the same names, while the side files are looked up
 * without regard to the root.
 */
#include "map_renderer/tiles/Tile_cache_stream_provider.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Exception.h"
#include "common/streams/file_path.h"
#include "map_renderer/tiles/leaves_its_root.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool ends_with_tpk(const std::string& path)
{
    // A bare ".tpk" is no package: at least one character must stand before the ending.
    if (path.size() <= 4)
        return false;
    // For "City.TPK" this is ".TPK", which the loop turns into ".tpk". Only ASCII letters are
    // folded, so the locale has no say.
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return ending == ".tpk";
}

} // namespace

Tile_cache_stream_provider::Tile_cache_stream_provider(const std::string& path)
    : Stream_provider(path)
{
    if (!ends_with_tpk(path))
        return;
    m_package_reader = Uncompressed_zip_reader::create();
    if (!m_package_reader->open(path))
        throw Common::Internal_error_exception(
            "Failed to open file. May not be a valid tile package.", Common::facility_map_rendering);
    if (!m_package_reader->find_folder("conf.xml", m_root))
        throw Common::File_exception("File is not a valid tile package", Common::facility_map_rendering);
    m_is_package = true;
}

Tile_cache_stream_provider::Tile_cache_stream_provider(const Tile_cache_stream_provider& other)
    : Stream_provider(other)
    , std::enable_shared_from_this<Tile_cache_stream_provider>()
    , m_is_package(other.m_is_package)
    , m_root(other.m_root)
    , m_package_reader(other.m_package_reader)
{ }

std::unique_ptr<Tile_cache_stream_provider> Tile_cache_stream_provider::sub_provider(const std::string& name) const
{
    auto sub = std::make_unique<Tile_cache_stream_provider>(*this);
    sub->m_base_path = Common::join_path(m_base_path, name);
    // In a package, lookups go by m_root, so the longer base path set above plays no part in them.
    if (m_is_package)
        sub->m_root = Common::join_path(m_root, name);
    return sub;
}

bool Tile_cache_stream_provider::exists(const std::string& name)
{
    if (leaves_its_root(name))
        return false;
    if (m_is_package)
        return m_package_reader->contains(Common::join_path(m_root, name));
    return Common::file_exists(Common::join_path(m_base_path, name));
}

std::unique_ptr<Common::Stream> Tile_cache_stream_provider::open(const std::string& name)
{
    // A cache folder is read below its root only.
    if (leaves_its_root(name))
        return nullptr;
    if (m_is_package)
        return m_package_reader->open_entry(Common::join_path(m_root, name));
    return open_plain_file(Common::join_path(m_base_path, name));
}

bool Tile_cache_stream_provider::read_all(std::vector<std::uint8_t>& bytes, const std::string& name)
{
    const auto stream = open(name);
    // When open gives null, bytes stays untouched.
    return stream && read_whole_stream(*stream, bytes);
}

bool Tile_cache_stream_provider::read_side_file(std::vector<std::uint8_t>& bytes, const std::string& name)
{
    std::string folder;
    // The folder is looked up from the file's name, not from m_root, so a sub-provider finds the
    // same side file as its parent.
    if (!m_is_package || !m_package_reader->find_folder(name, folder))
        return false;
    const auto stream = m_package_reader->open_entry(Common::join_path(folder, name));
    return stream && read_whole_stream(*stream, bytes);
}

bool Tile_cache_stream_provider::read_mapserver_json(std::vector<std::uint8_t>& bytes)
{
    return read_side_file(bytes, "mapserver.json");
}

bool Tile_cache_stream_provider::read_thumbnail(std::vector<std::uint8_t>& bytes)
{
    return read_side_file(bytes, "thumbnail.png");
}

} // namespace Vexa_runtimecore::Map_renderer
