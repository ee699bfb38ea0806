// Fuzz entry: CIM symbol JSON, a NUL byte, then geometry JSON; the symbol is
// drawn on the geometry into a 64 x 64 canvas, once at once and once
// recorded as a selected item into a display list played back with a glow.
// Reading gives a symbol, null or one of the readers' errors; drawing
// finishes or raises one of the drawing's listed errors, within bounded time
// and memory.

#include "cim_rasterizer/display_list/Display_list.h"
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Exception.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/model/Geometry.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Vexa_runtimecore;

template <typename Make>
auto made_or_null(const Make& make) -> decltype(make())
{
    try {
        return make();
    } catch (const Common::Exception&) {
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) { }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    if (split == std::string::npos)
        return 0;
    const std::string symbol_text = input.substr(0, split);
    const std::string geometry_text = input.substr(split + 1);
    const auto symbol = made_or_null([&] { return Cim_rasterizer::Symbol::from_json_text(symbol_text); });
    const auto geometry = made_or_null([&]() -> std::shared_ptr<Geometry::Geometry> {
        const auto read
            = Geometry::Operator_import_from_JSON::local()->execute_map_geometry(0, 0, geometry_text, nullptr);
        return read ? read->geometry : nullptr;
    });
    if (!symbol || !geometry)
        return 0;
    Cim_rasterizer::initialize_cim_rasterizer();
    for (const bool recorded : { false, true }) {
        Kit::Bitmap bitmap;
        bitmap.allocate(64, 64);
        const auto canvas = std::make_shared<Kit::Canvas>(bitmap);
        Map_renderer::Canvas_draw_helper helper(true);
        helper.device_offset_y = 64;
        helper.device_dirty = true;
        helper.set_target(canvas);
        if (recorded) {
            helper.display_list = std::make_shared<Map_renderer::Display_list>();
            helper.item_selected = true;
            helper.highlight_fills = true;
            helper.highlight_colour = 0xFFFFFF00;
            helper.highlight_width = 3;
        }
        try {
            helper.draw_symbol(symbol, geometry, nullptr);
        } catch (const Common::Exception&) {
        } catch (const std::invalid_argument&) {
        } catch (const std::out_of_range&) {
        } catch (const std::logic_error&) {
            // Text placements have no cursors yet and say so.
        }
        if (recorded)
            Map_renderer::Display_list::draw(*helper.display_list, 3, *canvas, helper.highlight_colour);
    }
    return 0;
}
