// Kinds "gpu/markers", "gpu/symbols" and "gpu/text": a display symbol's
// JSON (markers "vexaSMS", "vexaPMS" with inline pictures; for gpu/symbols
// also lines, fills and picture fills; for gpu/text "vexaTS") on each
// geometry of "geometry", built into sequences by the sequence factory of a
// vector pipeline and drawn on the GPU (llvmpipe) by the draw visitor.
// "angle" turns every graphic (degrees, 0; clockwise, counter-clockwise for
// gpu/text as text/canvas takes it). A gpu/text case with "label" true
// draws the text as a text symbol's one label image.
// Sizes in points become pixels at the case's dpi.
#include "gpu_frame.h"
#include "kinds.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_value.h"
#include "hal/device/display_dpi.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/textures/Textures_manager.h"

#include "gl_fixture.h"

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

// The text symbol (drawn as one label image) with the state of the texture
// font symbol the JSON gives.
std::shared_ptr<Map_renderer::Symbol> text_symbol_of(const Map_renderer::Symbol& read)
{
    if (read.type() != Map_renderer::Symbol_type::texture_font)
        throw Case_error("\"label\" needs a \"vexaTS\" symbol");
    auto label = std::make_shared<Map_renderer::Text_symbol>();
    label->assign(read);
    return label;
}

// `turn` 1 for a clockwise "angle", -1 for a counter-clockwise one.
void render_through_factory(const Render_case& c, Kit::Bitmap& image, float turn)
{
    const auto symbol_json = c.member("symbol");
    const auto geometry_json = c.member("geometry");
    if (!symbol_json || !geometry_json)
        throw Case_error("a " + c.kind + " case needs \"symbol\" and \"geometry\"");
    float angle = 0;
    if (const auto json = c.member("angle"))
        angle = turn * static_cast<float>(number_of(*json, "\"angle\""));
    Cim_rasterizer::initialize_cim_rasterizer();
    HAL::set_display_dpi(static_cast<float>(c.dpi), 72);
    Common::JSON_parser parser(symbol_json->to_string());
    auto symbol = Map_renderer::read_symbol(parser);
    if (!symbol)
        throw Case_error("\"symbol\" names no display symbol");
    if (const auto label = c.member("label")) {
        if (label->get_type() != Common::value_bool)
            throw Case_error("\"label\" is not a boolean");
        if (label->to_string() == "true")
            symbol = text_symbol_of(*symbol);
    }
    const auto geometries = geometries_of(*geometry_json);

    Gl_fixture gl(c.width, c.height);
    const auto device = HAL::Device::create(1, nullptr);
    const auto pipeline = Map_renderer::Vector_pipeline::create();
    if (!pipeline->update_graphics_hardware_resources(device))
        throw Case_error("the vector pipeline cannot be set up");
    const auto display = gpu_view_of(c, 0);
    const auto buffer = Map_renderer::Graphic_buffer::create(pipeline, 0, false);
    buffer->set_origin(display->drawing_origin.x, display->drawing_origin.y);
    if (!buffer->initialize(device))
        throw Case_error("the graphic buffer cannot be made");
    const auto factory = Map_renderer::Sequence_factory::create(buffer, -1, display->resolution, 1);
    std::vector<std::shared_ptr<Map_renderer::Multi_sequence>> graphics;
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        auto sequences = factory->create_sequences(symbol, geometries[i], { id, id, 0 }, angle, id, 0, 0, false);
        if (!sequences)
            throw Case_error("geometry " + std::to_string(i) + " draws nothing");
        sequences->add_to_buffer(buffer);
        graphics.push_back(std::move(sequences));
    }
    pipeline->update_graphics_hardware_resources(device);
    draw_gpu_frame(gl, device, *buffer, display, -1, c.background, image);
}

} // namespace

void render_gpu_symbols(const Render_case& c, Kit::Bitmap& image)
{
    render_through_factory(c, image, 1);
}

void render_gpu_text(const Render_case& c, Kit::Bitmap& image)
{
    render_through_factory(c, image, -1);
}

} // namespace Render_cases
