#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// A tile cache tree made in a scratch folder, and packages of it made with
// the zip tool: "Layers/conf.xml", "Layers/mapserver.json",
// "Layers/thumbnail.png" and one bundle, "Layers/_alllayers/L03/
// R0100C0080.bundle", itself a stored zip whose first entry holds the
// header words 256, 259, 128, 131 (a block of 4 × 4 tiles, at most packet
// size 128) and whose entries 1 to 16 are the texts "tile 1" … "tile 16".
struct Package_tree
{
    explicit Package_tree(const std::filesystem::path& folder);

    std::filesystem::path folder;
    std::filesystem::path tree; // holds "Layers"
    std::filesystem::path layers; // the exploded cache's root

    // A package of the tree: zip -0 when stored, else deflated.
    std::filesystem::path make_package(const std::string& file_name, bool stored) const;
};

// Runs a command line of the test's own; true when it exits with 0.
bool run(const std::string& command);
// The names unzip lists for the archive, as written in it.
std::set<std::string> unzip_listing(const std::filesystem::path& archive);
std::vector<std::uint8_t> read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
