// Fuzz entry: renderer JSON as layer descriptions bring it. Reading gives a
// renderer, none or an engine error; a renderer read writes its JSON, copies
// itself and chooses symbols and angles for an empty row, within bounded
// time and memory.

#include "common/errors/Exception.h"
#include "map_renderer/renderers/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    std::shared_ptr<Map_renderer::Renderer> renderer;
    try {
        renderer
            = Map_renderer::Renderer::create_from_json_text(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Common::Exception&) {
        return 0;
    }
    if (!renderer)
        return 0;
    try {
        renderer->write_json();
    } catch (const Common::Exception&) { }
    const auto copy = renderer->clone();
    const Geodatabase::Row_values row;
    copy->symbol_for_row(row, { "a" });
    copy->rotation_for_row(row);
    copy->symbol_for_graphic(nullptr);
    return 0;
}
