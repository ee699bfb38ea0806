// Fuzz entry: a tile cache configuration is outside input. The reader
// answers within bounded time and depth, and every path it stores starts
// with "/" and holds a text.

#include "map_renderer/tiles/read_xml_properties.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    Map_renderer::Xml_property_map properties;
    Map_renderer::read_xml_properties(std::string_view(reinterpret_cast<const char*>(data), size), properties);
    for (const auto& [path, value] : properties) {
        if (path.empty() || path[0] != '/' || std::any_cast<std::string>(&value) == nullptr)
            __builtin_trap();
    }
    return 0;
}
