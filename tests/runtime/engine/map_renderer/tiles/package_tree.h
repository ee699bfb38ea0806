#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// A tile cache tree made in a scratch folder, and packages of it made with
// the zip tool: "Layers/conf.xml", "Layers/mapserver.json",
// "Layers/thumbnail.png" and one bundle file, "Layers/_alllayers/L03/
// R0100C0080.bundle", of a few bytes.
struct Package_tree
{
    explicit Package_tree(const std::filesystem::path& folder);

    std::filesystem::path folder;
    std::filesystem::path tree; // holds "Layers"
    std::filesystem::path layers; // the exploded cache's root

    // A package of the tree, stored by zip -0.
    std::filesystem::path make_package(const std::string& file_name) const;
};

// Runs a command line of the test's own; true when it exits with 0.
bool run(const std::string& command);
// The names unzip lists for the archive, as written in it.
std::set<std::string> unzip_listing(const std::filesystem::path& archive);
std::vector<std::uint8_t> read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
