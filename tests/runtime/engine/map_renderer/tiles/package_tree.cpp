/*
 * Builds a small tile cache tree on disk and packs it with the zip command line tool; other
 * helpers run commands, list archives and read or write whole files. Package_tree writes its files
 * in the constructor, so make_package() can be called straight away and any number of times under
 * different names.
 */
#include "package_tree.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

namespace fs = std::filesystem;

bool run(const std::string& command)
{
    return std::system((command + " > /dev/null 2>&1").c_str()) == 0;
}

std::set<std::string> unzip_listing(const fs::path& archive)
{
    std::set<std::string> names;
    const std::string command = "unzip -Z1 '" + archive.string() + "'";
    // When popen fails the pipe is null: the loop is skipped, pclose isn't called and the set is
    // empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> line {};
    while (pipe && std::fgets(line.data(), static_cast<int>(line.size()), pipe.get())) {
        std::string name = line.data();
        // fgets keeps the line end, which is no part of the name.
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        names.insert(name);
    }
    return names;
}

std::vector<std::uint8_t> read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

void write_file(const fs::path& path, const std::string& bytes)
{
    // Lets callers name a file in folders that don't exist yet.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

Package_tree::Package_tree(const fs::path& scratch)
    : folder(scratch)
    , tree(scratch / "tree")
    , layers(scratch / "tree" / "Layers")
{
    write_file(layers / "conf.xml",
        "<?xml version=\"1.0\"?>\n<CacheInfo><TileCacheInfo><TileCols>256</TileCols></TileCacheInfo>"
        "<CacheStorageInfo><PacketSize>128</PacketSize></CacheStorageInfo></CacheInfo>\n");
    write_file(layers / "mapserver.json", "{\"name\":\"scratch\"}");
    // The explicit length 12 keeps the zero bytes, at which a plain literal would end.
    write_file(layers / "thumbnail.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12));

    // The provider reads bundles as plain files: any bytes will do.
    write_file(layers / "_alllayers" / "L03" / "R0100C0080.bundle", std::string("bundle\0bytes", 12));
}

fs::path Package_tree::make_package(const std::string& file_name) const
{
    const fs::path package = folder / file_name;
    // Run from inside the tree so that names begin with "Layers/"; -X leaves out extra file
    // attributes.
    run("cd '" + tree.string() + "' && zip -r -X -q -0 '" + package.string() + "' Layers");
    return package;
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
