// Fuzz entry: attribute JSON as services send it, read without a schema and
// with one that names every kind; what is read writes itself again. Every
// failure is an engine error, within bounded time and memory.

#include "common/errors/Exception.h"
#include "map_renderer/graphic/attributes_json.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore::Map_renderer;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // One name per type code, 11 (none) included.
    Attribute_schema schema;
    for (std::int32_t code = 0; code <= 16; ++code)
        schema[std::string(1, static_cast<char>('a' + code))] = code;
    for (const Attribute_schema& used : { Attribute_schema(), schema }) {
        try {
            const auto attributes = parse_attributes_json(text, used);
            attributes_to_json(attributes);
        } catch (const Vexa_runtimecore::Common::Exception&) { }
    }
    return 0;
}
